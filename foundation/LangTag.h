#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

// Put on a text or picture of a screen template: when its object starts it fills the text (or
// swaps the picture) for the current language, and does so again whenever the language
// changes, until the object is destroyed.
class LangTag : public engine::ComponentOf<LangTag> {
public:
    enum class TagType { Text = 0, Image = 1, RawImage = 2 };

    int id = 0;
    TagType tp = TagType::Text;
    engine::Handle<engine::Text> myText;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::RawImage> rawImage;

    // Fills the text or swaps the picture, by tp.
    void Init();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;
};
