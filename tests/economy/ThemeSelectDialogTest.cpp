/*
 * Checks the theme picker cell by cell, from what a locked or unlocked cell shows to what closing
 * does. Tapping a cell moves only the mark, while closing saves the choice, announces a change
 * and, in a level, swaps the background and resumes paused tweens. The tests read cells by child
 * path and count announcements with a listener on the event bus. Themes are unlocked by numbers
 * starting at 1, but cells and the saved choice count from 0, so theme 3 is cell 2.
 */
#include <string>

#include "economy/ThemeSelectDialog.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "tests/economy/MenusFixture.h"
#include "widgets/MButton.h"
#include "wordplay/GameBase.h"

namespace {

// The picker over the shipped themes (eight, the first free, the next at level 20).
class ThemeSelectDialogTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Listens for the whole test, so a test that opens the picker more than once resets the
        // counter itself.
        DispatcherMgr::On("ChooseTheme", this, "count", [this] { ++chooseThemeEvents; });
    }
    // Opened and landed (taps are off while the panel drops in).
    ThemeSelectDialog* Open() {
        // A non-fatal check, because gtest's fatal assertions cannot be used in a function that
        // returns a value.
        auto* dialog = SceneMgr::AddNode<ThemeSelectDialog>(ThemeSelectDialog::kTemplate);
        EXPECT_NE(dialog, nullptr);
        Advance(0.5);
        return dialog;
    }
    static engine::Node* Part(ThemeSelectDialog* dialog, int index, const char* path) {
        return dialog->items[static_cast<size_t>(index)]->Find(path);
    }
    // A part counts as shown only if it and all its parents are active. A missing part counts as
    // hidden, so a mistyped path would satisfy a check that expects it hidden.
    static bool Shown(ThemeSelectDialog* dialog, int index, const char* path) {
        engine::Node* node = Part(dialog, index, path);
        return node && node->ActiveInHierarchy();
    }
    // Empty until a sprite has been set, which is how the loading test tells a waiting cell from a
    // filled one.
    static std::string PreviewName(ThemeSelectDialog* dialog, int index) {
        auto* image = Part(dialog, index, "Mask/Image")->GetComponent<engine::Image>();
        return image->sprite ? image->sprite->name : "";
    }
    // Goes through every cell instead of stopping at the first mark, so a second mark is reported.
    // Returns -1 when no cell is marked.
    static int Marked(ThemeSelectDialog* dialog) {
        int marked = -1;
        for (size_t i = 0; i < dialog->items.size(); ++i)
            if (Shown(dialog, static_cast<int>(i), "ImageSelect")) {
                EXPECT_EQ(marked, -1) << "one mark at a time";
                marked = static_cast<int>(i);
            }
        return marked;
    }
    engine::Node* Close(ThemeSelectDialog* dialog) { return Tap(dialog->tfRoot->Find("BtnClose")); }
    int chooseThemeEvents = 0;
};

TEST_F(ThemeSelectDialogTest, AFreshInstallOffersOnlyTheFirstThemeAndShowsTheOthersLevels) {
    ThemeSelectDialog* dialog = Open();
    ASSERT_EQ(dialog->items.size(), Global::ltThemes().size());
    ASSERT_GE(dialog->items.size(), 3u);
    EXPECT_TRUE(Shown(dialog, 0, "TextName"));
    EXPECT_EQ(Part(dialog, 0, "TextName")->GetComponent<engine::Text>()->GetText(),
              Global::ltThemes()[0].name);
    EXPECT_TRUE(Shown(dialog, 0, "Mask"));
    EXPECT_EQ(PreviewName(dialog, 0), "Theme1");
    EXPECT_FALSE(Shown(dialog, 0, "Text"));
    EXPECT_FALSE(Shown(dialog, 0, "Lock"));
    EXPECT_EQ(Marked(dialog), 0);
    // Starts at 1 because cell 0 is the free theme checked above. Cell 1 must read "Complete",
    // then "Level 20" on the next line.
    for (size_t i = 1; i < dialog->items.size(); ++i) {
        const int index = static_cast<int>(i);
        SCOPED_TRACE(Global::ltThemes()[i].name);
        ASSERT_TRUE(Shown(dialog, index, "Text"));
        EXPECT_EQ(Part(dialog, index, "Text")->GetComponent<engine::Text>()->GetText(),
                  "Complete\nLevel " + std::to_string(Global::ltThemes()[i].complete));
        EXPECT_FALSE(Shown(dialog, index, "TextName"));
        EXPECT_FALSE(Shown(dialog, index, "NameBg"));
        // Its preview, dimmed under the padlock.
        EXPECT_TRUE(Shown(dialog, index, "Mask"));
        EXPECT_TRUE(Shown(dialog, index, "Lock"));
        EXPECT_EQ(PreviewName(dialog, index), "Theme" + std::to_string(index + 1));
        EXPECT_EQ(Part(dialog, index, "Mask/Image")->GetComponent<engine::Image>()->color,
                  ThemeSelectDialog::kLockedPreviewColor);
    }
    // A locked theme cannot be chosen.
    Tap(dialog->items[2].Get());
    // Both the dialog's own choice and the visible mark must stay on the first theme after the
    // tap.
    EXPECT_EQ(dialog->nCurThemeID, 0);
    EXPECT_EQ(Marked(dialog), 0);
}

TEST_F(ThemeSelectDialogTest, PreviewsLoadOneAfterAnotherAndTheCellsFillTheScrolledContent) {
    // Unlocks themes 2 and 3, which are cells 1 and 2.
    for (int n : {2, 3}) Global::pProp().UnlockTheme(n);
    // Added without the opening helper, whose half second of waiting would run past the first
    // frame and hide the order in which previews load.
    auto* dialog = SceneMgr::AddNode<ThemeSelectDialog>(ThemeSelectDialog::kTemplate);
    AdvanceFrames(1);
    EXPECT_EQ(PreviewName(dialog, 0), "Theme1");
    EXPECT_EQ(PreviewName(dialog, 1), "") << "not all in the opening frame";
    Advance(ThemeSelectDialog::kPreviewInterval);
    EXPECT_EQ(PreviewName(dialog, 1), "Theme2");
    EXPECT_EQ(PreviewName(dialog, 2), "");
    Advance(ThemeSelectDialog::kPreviewInterval);
    EXPECT_EQ(PreviewName(dialog, 2), "Theme3");

    // Every cell's frame lies inside the content, so scrolling reaches the last one.
    engine::Node* content = dialog->scroll->content.Get();
    const engine::Rect bounds = content->LocalRect();
    for (auto& item : dialog->items) {
        const engine::Rect frame = item->LocalRect();
        // The cell's edges are converted to world space and then into the content's own space, so
        // they can be compared with its bounds. Here y is the lower edge and y plus height the
        // upper one, and half a unit allows for rounding.
        const float top = content->InverseTransformPoint(item->TransformPoint({0, frame.y + frame.height})).y;
        const float bottom = content->InverseTransformPoint(item->TransformPoint({0, frame.y})).y;
        EXPECT_LE(top, bounds.y + bounds.height + 0.5f);
        EXPECT_GE(bottom, bounds.y - 0.5f);
    }
}

TEST_F(ThemeSelectDialogTest, ClosingKeepsANewChoiceAndAnnouncesOnlyAChange) {
    // Starting from theme 0, picking 2 is a change and sends one event. Picking 0 again sends
    // none, though the choice must still be in storage.
    struct Case {
        int chosen;
        int events;
    } cases[] = {{2, 1}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The first row leaves theme 2 saved, so the start value is set again for every row.
        Global::pProp().SetThemeIndex(0);
        for (int n : {2, 3}) Global::pProp().UnlockTheme(n);
        chooseThemeEvents = 0;
        ThemeSelectDialog* dialog = Open();
        engine::Handle<engine::Node> node(dialog->GetNode());
        Tap(dialog->items[static_cast<size_t>(c.chosen)].Get());
        EXPECT_EQ(Marked(dialog), c.chosen);
        EXPECT_EQ(Global::pProp().themeID, 0) << "nothing is kept before the dialog closes";
        Close(dialog);
        EXPECT_EQ(Global::pProp().themeID, c.chosen);
        // The default of -1 is no theme's index, so a stored 0 can be told from nothing stored.
        EXPECT_EQ(StorageMgr::GetInt(Storage::ChooseThemeID, -1), c.chosen);
        EXPECT_EQ(chooseThemeEvents, c.events);
        Advance(0.5);
        EXPECT_FALSE(node.IsAlive());
    }
}

TEST_F(ThemeSelectDialogTest, ATheme4ChestOpensThePickerWithTheFourthCellMarked) {
    Global::pProp().UnlockTheme(4);
    // Theme 4 has index 3, the value expected for both the dialog's choice and the mark.
    Global::pProp().SetThemeIndex(3);
    ThemeSelectDialog* dialog = Open();
    EXPECT_EQ(dialog->nCurThemeID, 3);
    EXPECT_EQ(Marked(dialog), 3);
    EXPECT_TRUE(Shown(dialog, 2, "Text")) << "theme 3 is still locked";
}

TEST_F(ThemeSelectDialogTest, ChoosingTheThirdThemeInALevelChangesItsBackgroundAtOnceAndResumesTheLevel) {
    LevelScreen();
    GameBase* game = Global::pMain().Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->imgBackground->texture, nullptr);
    // Makes sure the level does not start on the third theme, otherwise the check after closing
    // would prove nothing.
    EXPECT_EQ(game->imgBackground->texture->Name().find("Theme3"), std::string::npos);
    Global::pProp().UnlockTheme(3);

    // The level's menu stops everything behind it.
    engine::Tween levelTween = engine::Tweens::Delay(30);
    engine::Tweens::PauseAll();
    ThemeSelectDialog* dialog = Open();
    Tap(dialog->items[2].Get());
    // Choosing a cell must not resume the level; only closing may.
    EXPECT_FALSE(levelTween.IsPlaying());
    Close(dialog);
    // No time is advanced between closing and this check, so a background that changed a frame
    // later would fail.
    EXPECT_NE(game->imgBackground->texture->Name().find("Theme3"), std::string::npos)
        << "the background is the third theme's from the frame the picker closes";
    EXPECT_TRUE(levelTween.IsPlaying()) << "the level runs again";
}

// The counterpart of the level test: outside a level the picker must not resume tweens, since
// something else may have paused them.
TEST_F(ThemeSelectDialogTest, OnTheMapClosingLeavesPausedTweensAlone) {
    MapScreen();
    engine::Tween paused = engine::Tweens::Delay(30);
    paused.Pause();
    ThemeSelectDialog* dialog = Open();
    Close(dialog);
    EXPECT_FALSE(paused.IsPlaying());
}

}  // namespace
