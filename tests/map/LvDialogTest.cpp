// The map's level dialog and its map-switch overlay.

#include "map/LvDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "map/JumpMapDialog.h"
#include "platform/EventSink.h"
#include "tests/map/MapMainFixture.h"
#include "widgets/MButton.h"

namespace {

// Opens level dialogs on the map and collects every answer they give, so a test can check both its
// value and how often it came.
class LvDialogTest : public MapMainTest {
protected:
    LvDialog* Open(int level) {
        auto* dialog = SceneMgr::AddNode<LvDialog>(LvDialog::kTemplate);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        // Set before Show, so the callback is in place by the time the dialog can be used.
        dialog->playCallback = [this](bool play) { answers.push_back(play); };
        dialog->Show(level);
        // Lets the opening finish before a test taps the buttons.
        Advance(0.7);
        return dialog;
    }
    MButton* ButtonOf(LvDialog* dialog, const char* name) {
        return dialog->GetNode()->Find(std::string("Root/") + name)->GetComponent<MButton>();
    }
    std::vector<bool> answers;
};

TEST_F(LvDialogTest, ShowsTheLevelAndItsTitleAndALevelPastTheLastShowsTheLast) {
    const int last = static_cast<int>(Global::ltLevels().size());
    ASSERT_GT(last, 3);
    struct Case {
        int asked;
        // Levels past the end fall back to the last one: with 100 levels, asking for 101 or 600
        // shows 100.
        int shown;
    } cases[] = {{1, 1}, {3, 3}, {last, last}, {last + 1, last}, {last + 500, last}};
    for (const Case& c : cases) {
        LvDialog* dialog = Open(c.asked);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->cLv, c.shown) << c.asked;
        EXPECT_EQ(dialog->lvText->GetText(), "Level " + std::to_string(c.shown));
        // Level numbers start at 1 and the list at 0, hence the minus one.
        EXPECT_EQ(dialog->txtMsg->GetText(), Global::ltLevels()[static_cast<size_t>(c.shown - 1)].title);
        dialog->ClickClose(nullptr);
        Advance(0.6);
    }
}

TEST_F(LvDialogTest, PlayChoosesTheLevelReportsItAndAnswersOnceWhateverTheTaps) {
    Global::nCurLevel() = 0;
    LvDialog* dialog = Open(3);
    EventSink::TakeRecent();
    engine::Node* play = ButtonOf(dialog, "BtnPlay")->GetNode();
    EXPECT_EQ(Tap(play), play);
    // No time passes between the two taps, so the second comes before the dialog has closed and
    // must not add another answer.
    Tap(play);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // Level 3 is stored as index 2, while the event carries the number 3 that the player sees.
    EXPECT_EQ(Global::nCurLevel(), 2);
    bool clicked = false, attributed = false;
    for (auto& e : EventSink::TakeRecent()) {
        if (e.name == "Level_Click") {
            clicked = true;
            EXPECT_EQ(e.params["Level_ID"], 3);
        }
        attributed |= e.name == "GameStart_Firstday_Play";
    }
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(attributed);
    Advance(0.6);
    EXPECT_EQ(Dialog<LvDialog>(), nullptr) << "closed";
}

TEST_F(LvDialogTest, CloseAnswersNoAndLeavesTheLevelAlone) {
    // Differs from index 1, which playing level 2 would set, so a wrongly chosen level would show.
    Global::nCurLevel() = 5;
    LvDialog* dialog = Open(2);
    engine::Node* close = ButtonOf(dialog, "BtnClose")->GetNode();
    EXPECT_EQ(Tap(close), close);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(Global::nCurLevel(), 5);
}

TEST_F(LvDialogTest, TheMapSwitchOverlaySpinsItsIconUntilItIsGone) {
    auto* overlay = SceneMgr::AddNode<JumpMapDialog>(JumpMapDialog::kTemplate);
    ASSERT_NE(overlay, nullptr);
    engine::Node* icon = overlay->icon.Get();
    ASSERT_NE(icon, nullptr);
    // A copy of the tween handle, kept because the overlay is gone by the time the tween is
    // checked.
    const engine::Tween spin = overlay->seq;
    Advance(0.2);
    // Half a turn in 0.2 s is 900 degrees a second, so 0.4 s more adds 360 and gives -540; the
    // angle keeps growing and is not wrapped at a full turn.
    EXPECT_NEAR(icon->LocalRotation(), -180, 3) << "half a turn, clockwise, in 0.2 s";
    Advance(0.4);
    EXPECT_NEAR(icon->LocalRotation(), -540, 3) << "and on, turn after turn";
    overlay->Close();
    Advance(0.6);
    EXPECT_EQ(Dialog<JumpMapDialog>(), nullptr);
    EXPECT_FALSE(spin.IsActive());
}

}  // namespace
