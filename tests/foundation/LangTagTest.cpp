/*
 * Checks how a language tag keeps the text or picture on its own node in step with the current
 * language. A tag fills its component on its first frame and registers in the list behind
 * Lang::langTags, and Lang::SetL then refreshes the registered tags directly, with no frame in
 * between. The tests therefore write the language files first, build the nodes, advance a frame so
 * that the tags start, and only then change the language. Text tags read the table by id, while
 * picture tags look up a file by the name of the picture they hold.
 */
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/Lang.h"
#include "foundation/LangTag.h"
#include "tests/foundation/LangFixture.h"

namespace {

using L = SystemLanguage;

class LangTagTest : public LangFixture {
protected:
    static engine::Node* AddNode(const char* name) {
        return engine::Runtime::Instance().Root()->AddChild(name);
    }

    // The id may be set after AddComponent because the tag does not read it until it starts on the
    // next frame. The kind is left at its default, which acts as a text tag.
    static LangTag* AddTextTag(engine::Node* node, int id) {
        node->AddComponent<engine::Text>();
        auto* tag = node->AddComponent<LangTag>();
        tag->id = id;
        return tag;
    }

    // A built-in picture as a template holds it: named like its file, 5 pixels wide.
    static std::shared_ptr<engine::Texture> BuiltInTexture(const std::string& name) {
        // Five pixels differs from the widths 2 and 3 written to the language folders, so the
        // width alone tells whether the built-in picture or a file is showing.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 1, 32, SDL_PIXELFORMAT_RGBA32);
        return std::make_shared<engine::Texture>("/built/in/UI/" + name + ".png", surface);
    }
};

TEST_F(LangTagTest, TextTagFillsItsTextWhenItStartsAndAgainOnEveryLanguageChange) {
    WriteLangFile(kTwoLanguages);
    engine::Node* node = AddNode("Caption");
    LangTag* tag = AddTextTag(node, 1);
    auto* text = node->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "") << "nothing happens before the tag starts";
    AdvanceFrames(1);
    EXPECT_EQ(text->GetText(), "Play");
    EXPECT_EQ(Lang::L(), L::English);
    ASSERT_EQ(Lang::langTags().size(), 1u);
    EXPECT_EQ(Lang::langTags()[0].Get(), tag);

    Lang::SetL(L::French);
    EXPECT_EQ(text->GetText(), "Jouer");

    // Writing the current language again refreshes nothing.
    text->SetText("by hand");
    Lang::SetL(L::French);
    EXPECT_EQ(text->GetText(), "by hand");
    Lang::SetL(L::Spanish);  // no Spanish text: the tag's own Get falls back to English
    EXPECT_EQ(text->GetText(), "Play");
    // The fallback does more than borrow one text: it moves the current language from Spanish to
    // English for the whole game.
    EXPECT_EQ(Lang::L(), L::English);
}

TEST_F(LangTagTest, EveryTagIsRefreshedAndADestroyedOneIsForgotten) {
    WriteLangFile(kTwoLanguages);
    engine::Node* first = AddNode("First");
    engine::Node* second = AddNode("Second");
    AddTextTag(first, 1);
    AddTextTag(second, 2);
    engine::Node* inactive = AddNode("Hidden");
    AddTextTag(inactive, 1);
    AdvanceFrames(1);
    inactive->SetActive(false);  // started, then hidden: still a live tag
    EXPECT_EQ(Lang::langTags().size(), 3u);

    // The list is counted only after another frame, so the test does not require Destroy to take
    // effect at once.
    engine::Node::Destroy(second);
    AdvanceFrames(1);
    ASSERT_EQ(Lang::langTags().size(), 2u);
    EXPECT_EQ(Lang::langTags()[0]->GetNode(), first);
    EXPECT_EQ(Lang::langTags()[1]->GetNode(), inactive);

    Lang::SetL(L::French);
    EXPECT_EQ(first->GetComponent<engine::Text>()->GetText(), "Jouer");
    EXPECT_EQ(inactive->GetComponent<engine::Text>()->GetText(), "Jouer");
}

TEST_F(LangTagTest, TagWithoutItsComponentLogsAndDoesNothing) {
    WriteLangFile(kTwoLanguages);
    struct Case {
        LangTag::TagType tp;
        const char* error;
    } cases[] = {
        {LangTag::TagType::Text, "LangTag myText is null"},
        {LangTag::TagType::Image, "LangTag image is null"},
        {LangTag::TagType::RawImage, "LangTag rawImage is null"},
    };
    for (auto& c : cases) {
        // Clearing the log ties each message to its own case, since the nodes of earlier cases
        // stay in the tree.
        ClearLog();
        engine::Node* node = AddNode("Bare");
        // The other kinds' components are there, but not the one the tag asks for.
        if (c.tp != LangTag::TagType::Text) node->AddComponent<engine::Text>();
        auto* tag = node->AddComponent<LangTag>();
        tag->id = 1;
        tag->tp = c.tp;
        AdvanceFrames(1);
        EXPECT_TRUE(LogContains(c.error)) << c.error;
        // In the Text case there is no Text to look at. In the other two, id 1 has the text
        // "Play", so an empty text shows that the tag did not fall back to the wrong component.
        if (auto* text = node->GetComponent<engine::Text>()) {
            EXPECT_EQ(text->GetText(), "") << c.error;
        }
    }
}

TEST_F(LangTagTest, PictureTagsSwapToTheLanguagePictureAndKeepTheirOwnInEnglish) {
    WritePicture("English", "btn_play", 2);
    WritePicture("French", "btn_play", 3);
    engine::Node* imageNode = AddNode("PlayButton");
    auto* image = imageNode->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::FromTexture(BuiltInTexture("btn_play"), "btn_play"));
    imageNode->AddComponent<LangTag>()->tp = LangTag::TagType::Image;
    engine::Node* rawNode = AddNode("PlayBanner");
    auto* raw = rawNode->AddComponent<engine::RawImage>();
    raw->texture = BuiltInTexture("btn_play");
    rawNode->AddComponent<LangTag>()->tp = LangTag::TagType::RawImage;

    // The language is chosen before the first frame, so the tags already start in English. The
    // English folder holds a 2 pixel file, yet the pictures stay 5 wide.
    Lang::SetL(L::English);
    AdvanceFrames(1);
    EXPECT_EQ(image->sprite->width, 5) << "English keeps the built-in picture";
    EXPECT_EQ(raw->texture->Width(), 5);

    Lang::SetL(L::French);
    EXPECT_EQ(image->sprite->width, 3);
    EXPECT_EQ(raw->texture->Width(), 3);
}

TEST_F(LangTagTest, PictureTagBeforeAnyLanguageTakesTheEnglishFolderPicture) {
    WritePicture("English", "btn_play", 2);
    engine::Node* node = AddNode("PlayButton");
    auto* image = node->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::FromTexture(BuiltInTexture("btn_play"), "btn_play"));
    node->AddComponent<LangTag>()->tp = LangTag::TagType::Image;
    AdvanceFrames(1);
    EXPECT_EQ(image->sprite->width, 2);
    // The miss is logged for the language that was asked for, although the English folder then
    // supplies the picture.
    EXPECT_TRUE(LogContains("Lang GetLangImage is null,btn_play"));
    EXPECT_EQ(Lang::L(), L::Unknown) << "pictures choose no language";
}

TEST_F(LangTagTest, CopiedTagTargetsTheCopysText) {
    WriteLangFile(kTwoLanguages);
    auto original = engine::Node::Create("Cell");
    AddTextTag(original.get(), 2);
    LangTag* originalTag = original->GetComponent<LangTag>();
    // The reference is set by hand, as in a template wired up beforehand. Instantiate has to
    // redirect it to the copy's own Text, otherwise the copy would write "Close" into the
    // template.
    originalTag->myText = original->GetComponent<engine::Text>();
    engine::Node* copy = engine::Node::Instantiate(*original, engine::Runtime::Instance().Root());
    LangTag* copyTag = copy->GetComponent<LangTag>();
    EXPECT_EQ(copyTag->myText.Get(), copy->GetComponent<engine::Text>());
    AdvanceFrames(1);
    EXPECT_EQ(copy->GetComponent<engine::Text>()->GetText(), "Close");
    EXPECT_EQ(original->GetComponent<engine::Text>()->GetText(), "") << "a detached template does not run";
}

}  // namespace
