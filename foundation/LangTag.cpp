/*
 * Keeps one text or picture in step with the current language. Start registers the tag with Lang,
 * looks up the component that tp selects on the same node and calls Init; OnDestroy takes the
 * registration back. Init reads only tp, id and the stored handles, so it can be run again without
 * a new lookup.
 */
#include "foundation/LangTag.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "foundation/Lang.h"

void LangTag::Start() {
    Lang::Register(this);
    engine::Node* node = GetNode();
    // Fills only the handle that tp names, and Init reads the same one, so tp has to be set before
    // Start.
    switch (tp) {
        case TagType::Text:
            myText = node->GetComponent<engine::Text>();
            break;
        case TagType::Image:
            image = node->GetComponent<engine::Image>();
            break;
        case TagType::RawImage:
            rawImage = node->GetComponent<engine::RawImage>();
            break;
    }
    Init();
}

void LangTag::OnDestroy() {
    // Start handed Lang a plain pointer to this tag, so it must be withdrawn before the object is
    // gone.
    Lang::Unregister(this);
}

void LangTag::Init() {
    switch (tp) {
        case TagType::Text: {
            engine::Text* text = myText.Get();
            if (!text) {
                engine::Log::Error("LangTag myText is null");
                return;
            }
            text->SetText(Lang::Get(id));
            break;
        }
        case TagType::Image: {
            engine::Image* picture = image.Get();
            if (!picture) {
                engine::Log::Error("LangTag image is null");
                return;
            }
            if (!picture->sprite) return;  // nothing shown, nothing to translate
            // The key is the name of the sprite shown now. After a swap the next lookup uses the
            // replacement's name, so the variants have to share one name. Without a match the old
            // sprite stays.
            if (auto sprite = Lang::GetLangImage<engine::Sprite>(picture->sprite->name, false))
                picture->SetSprite(std::move(sprite));
            break;
        }
        case TagType::RawImage: {
            engine::RawImage* picture = rawImage.Get();
            if (!picture) {
                engine::Log::Error("LangTag rawImage is null");
                return;
            }
            if (!picture->texture) return;
            // A loaded texture is named by its file; the language folders hold the same file name.
            std::string name = std::filesystem::path(picture->texture->Name()).stem().string();
            if (auto texture = Lang::GetLangImage<engine::Texture>(name, false)) {
                // The texture is set as a plain field, hence the separate MarkDirty call.
                picture->texture = std::move(texture);
                picture->MarkDirty();
            }
            break;
        }
    }
}

// A handle added to this class needs its own line here.
void LangTag::RemapRefs(const engine::RefMap& map) {
    map.Remap(myText);
    map.Remap(image);
    map.Remap(rawImage);
}
