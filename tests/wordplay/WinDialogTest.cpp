/*
 * Plays wins through the game's global state and checks what the player then sees. A case sets the
 * level index and the highest level, opens the result dialog, then moves time forward and reads
 * texts, fill amounts and active flags from the node tree. Progress, gold and saved keys live in
 * global stores, so the table-driven cases set their progress again for each row and close the
 * dialogs in between. Many waits fall just before and just after an animation step, which makes
 * the order of bars, rewards and buttons part of the test.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/EndPigBankDialog.h"
#include "economy/PigBankData.h"
#include "economy/RewardDialog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CircleDialog.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"
#include "widgets/MButton.h"
#include "wordplay/GameBase.h"
#include "wordplay/WinDialog.h"

namespace {

// A level controller that counts how the win dialog restarts it.
class CountingGame : public engine::ComponentOf<CountingGame, GameBase> {
public:
    // The counters are never reset, so a case that reads them expects totals since SetUp, such as
    // one hide and one init after a single press of the next button.
    int inits = 0;
    int hides = 0;
    void InitLevel() override { ++inits; }
    void ShowLevel() override {}
    void HideLevel() override { ++hides; }
    engine::Node* GetHintLetter() override { return nullptr; }
};

// Twelve levels, chests at the marks 5 and 10, themes at 10 and 30, and a map page that ends
// far away, with the dialog layer of the first screen and a running level controller.
class WinDialogTest : public GameTest {
protected:
    static constexpr int kLevels = 12;

    // The base set-up runs first because the roots are added to the Runtime's root node. SceneMgr
    // is given both layers before any dialog opens, and mainRoot is where the helpers below look
    // for dialogs.
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* root = engine::Runtime::Instance().Root();
        mainRoot = root->AddChild("MainRoot");
        SceneMgr::tfMainRoot() = mainRoot;
        SceneMgr::tfTopRoot() = root->AddChild("TopRoot");
        for (int i = 0; i < kLevels; ++i) {
            LevelData level;
            level.title = "Level " + std::to_string(i + 1);
            // Titles count from 1 while level indexes count from 0, so index 11 is "Level 12".
            Global::ltLevels().push_back(level);
        }
        Global::pMapInfo().chest = {5, 10};
        // The second value is the level count that fills the theme bar and the third is the id
        // passed to IsUnlockTheme: Ocean fills at 10 and unlocks id 2.
        Global::ltThemes() = {{"Meadow", 0, 1}, {"Ocean", 10, 2}, {"Forest", 30, 3}};
        Global::pMap().fOutputCfgs = {{1, 100, {}, 0}};
        // A condition of 50 lies far above the twelve levels, so a win cannot reach it unless a
        // case lowers it.
        Global::pConfigurer().nDailyCondition = 50;
        game = mainRoot->AddChild("GameScene")->AddComponent<CountingGame>();
        // The result is dropped so that events reported during set-up do not show up in a case's
        // own list.
        EventSink::TakeRecent();
    }

    // The win dialog for level index `level` with `max` levels completed.
    WinDialog* Win(int level, int max) {
        // Both numbers are in place before InitLevelData and OpenResultDialog run. Equal numbers
        // mean a first win, which raises the highest level; a lower index than the maximum means a
        // replay.
        Global::nCurLevel() = level;
        Global::nMaxLevel() = max;
        Global::InitLevelData();
        GameBase::OpenResultDialog();
        engine::Node* node = mainRoot->Find("WinDialog");
        return node ? node->GetComponent<WinDialog>() : nullptr;
    }
    // Destroys every dialog so the next case starts with none.
    void CloseAll() {
        // The controller's node is spared because the fixture keeps a pointer to it and its
        // counters. The loop walks the child list while destroying, so it relies on the nodes
        // leaving that list later; the frame that follows gives them time to go.
        for (auto& child : mainRoot->Children())
            if (child->Name() != "GameScene") engine::Node::Destroy(child.get());
        AdvanceFrames(1);
    }
    // Skips a dialog that is already marked destroyed but still in the tree, so null means that no
    // reward is open.
    RewardDialog* Reward() const {
        for (auto& child : mainRoot->Children())
            if (auto* reward = child->GetComponent<RewardDialog>(); reward && !child->IsDestroyed())
                return reward;
        return nullptr;
    }
    // Claims a reward dialog's goods by its visible claim button, once it has popped in.
    void Claim(RewardDialog* reward) {
        Advance(0.7);
        // The dialog has two claim buttons and the inactive one cannot be tapped, so the choice
        // follows the active flag of btnReceive.
        MButton* button = reward->btnReceive->GetNode()->ActiveSelf() ? reward->btnReceive.Get()
                                                                      : reward->btnReceiveUnderline.Get();
        // Tap returns the node that took the press, so a different result means something covered
        // the button. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Tap(button->GetNode()), button->GetNode());
        Advance(0.5);
    }

    // The path starts at cgroupReward, and the result is used unchecked by BarText and BarFill, so
    // a renamed bar node breaks them at once.
    static engine::Node* Bar(WinDialog* dialog, const char* name) {
        return dialog->cgroupReward->GetNode()->Find(name);
    }
    static std::string BarText(WinDialog* dialog, const char* name) {
        return Bar(dialog, name)->Find("Text")->GetComponent<engine::Text>()->GetText();
    }
    static float BarFill(WinDialog* dialog, const char* name) {
        return Bar(dialog, name)->Find("ImageSilder")->GetComponent<engine::Image>()->fillAmount;
    }
    static std::string NextText(WinDialog* dialog) {
        return dialog->tfBtnNextLevel->Find("Text")->GetComponent<engine::Text>()->GetText();
    }
    // Reading also takes the events, so a second call reports just what was sent after the first.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }

    // Plain pointers into the node tree, which owns both objects; they are valid from SetUp until
    // the tree is torn down.
    engine::Node* mainRoot = nullptr;
    CountingGame* game = nullptr;
};

TEST_F(WinDialogTest, AReplayedLevelShowsNoBarsAndKeepsTheHighestLevel) {
    // Index 3 is below the 7 levels completed, which makes this a replay: the maximum stays 7 and
    // no MaxLevel key is written.
    WinDialog* dialog = Win(3, 7);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cgroupReward->GetNode()->ActiveSelf());
    EXPECT_EQ(Global::nMaxLevel(), 7);
    EXPECT_FALSE(StorageMgr::IsHave("MaxLevel")) << "nothing is saved";
    EXPECT_TRUE(Global::bAutoOpenLv());
    EXPECT_TRUE(dialog->tfBtnNextLevel->ActiveSelf()) << "the buttons stay as laid out";
    auto events = EventSink::TakeRecent();
    auto victory =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "Level_Victory"; });
    ASSERT_NE(victory, events.end()) << "a replay is still reported";
    // The report counts levels from 1, so index 3 is sent as 4.
    EXPECT_EQ(victory->params["Level_ID"], 4);
}

TEST_F(WinDialogTest, TheChestBarStepsOnByOneLevelAndPaysFiftyGoldWhenFull) {
    const struct {
        int level;
        const char* before;
        const char* after;
        bool full;
    } cases[] = {{3, "3/5", "4/5", false}, {4, "4/5", "5/5", true}, {5, "0/5", "1/5", false}};
    // Chest progress counts from the last mark passed. Index 3 goes from 3/5 to 4/5, index 4
    // reaches the mark at 5, and index 5 starts the stretch from 5 to 10, which is 0/5 and then
    // 1/5.
    for (auto& c : cases) {
        // Read anew for each row, because the fifty gold paid in the second row stays in the purse
        // for the third.
        const int gold = Global::pProp().money();
        WinDialog* dialog = Win(c.level, c.level);
        ASSERT_NE(dialog, nullptr) << c.level;
        EXPECT_EQ(Global::nMaxLevel(), c.level + 1);
        EXPECT_EQ(StorageMgr::GetInt("MaxLevel"), c.level + 1);
        EXPECT_EQ(BarText(dialog, "ImageGiftPack"), c.before) << c.level;
        EXPECT_FALSE(dialog->tfBtnNextLevel->ActiveSelf()) << "the next button waits for the bars";
        // The glow is already on when the dialog opens, before the bar has stepped, and it is on
        // just for the win that will fill the chest.
        EXPECT_EQ(dialog->cgroupReward->GetNode()->Find("ImageGiftPack/ImageIco/complete_eff")->ActiveSelf(),
                  c.full);
        // The two waits bracket the step: at 0.4 the old text is still there, at 0.6 the new one
        // has replaced it.
        Advance(0.4);
        EXPECT_EQ(BarText(dialog, "ImageGiftPack"), c.before) << "still stepping";
        EXPECT_EQ(Reward(), nullptr);
        Advance(0.2);
        EXPECT_EQ(BarText(dialog, "ImageGiftPack"), c.after) << c.level;
        std::string progress = c.after;
        // The expected fill comes from the text itself: "4/5" gives 4 / 5 = 0.8 and "5/5" gives 1.
        // The divisor is fixed at 5 because both chest stretches are five levels long.
        float expected = std::stof(progress.substr(0, progress.find('/'))) / 5.0f;
        EXPECT_NEAR(BarFill(dialog, "ImageGiftPack"), expected, 1e-4) << c.level;
        RewardDialog* reward = Reward();
        ASSERT_EQ(reward != nullptr, c.full) << c.level;
        if (reward) {
            EXPECT_EQ(reward->ADType, SDKADV::REWARD_PLACE::AdChest);
            EXPECT_FALSE(dialog->tfBtnNextLevel->ActiveSelf()) << "not while the chest is open";
            EXPECT_EQ(Global::pProp().money(), gold) << "paid on the claim";
            Claim(reward);
            EXPECT_EQ(Global::pProp().money(), gold + 50);
        }
        // The theme bar (target 10) fills at none of these levels.
        Advance(0.6);
        // The button returns once both bars have had their turn, and in the chest row not before
        // the reward is claimed.
        EXPECT_TRUE(dialog->tfBtnNextLevel->ActiveSelf()) << c.level;
        EXPECT_EQ(Reward(), nullptr);
        CloseAll();
    }
}

TEST_F(WinDialogTest, TheThemeBarCountsFromTheFirstLevelAndUnlocksTheThemeWhenFull) {
    // Index 9 fills the chest bar (5..10) and the theme bar (10) at once: chest first.
    WinDialog* dialog = Win(9, 9);
    // The two bars count from different starts: nine levels are 9 - 5 = 4 of 5 for the chest but 9
    // of 10 for the theme, which counts from zero.
    EXPECT_EQ(BarText(dialog, "ImageGiftPack"), "4/5");
    EXPECT_EQ(BarText(dialog, "ImageTheme"), "9/10");
    Advance(0.6);
    RewardDialog* chest = Reward();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(BarText(dialog, "ImageTheme"), "9/10") << "the theme bar waits for the chest";
    Claim(chest);
    // The theme bar starts its own step after the chest is claimed, so it needs the same 0.6
    // again.
    Advance(0.6);
    EXPECT_EQ(BarText(dialog, "ImageTheme"), "10/10");
    RewardDialog* theme = Reward();
    ASSERT_NE(theme, nullptr);
    // Unlike the chest's gold, the theme is granted before the claim, so it is already owned while
    // its dialog is open. The current theme stays at 0.
    EXPECT_TRUE(Global::pProp().IsUnlockTheme(2)) << "unlocked as it opens";
    EXPECT_EQ(Global::pProp().themeID, 0) << "but not chosen";
    engine::Node* cell = theme->tfLayout->Child(0);
    ASSERT_NE(cell, nullptr);
    auto* icon = cell->Find("Image/ThemeIcon")->GetComponent<engine::Image>();
    ASSERT_NE(icon->sprite, nullptr);
    // Searches for the part "bg-2" in the sprite's name, which ties the picture to theme id 2
    // without fixing the rest of the name.
    EXPECT_NE(icon->sprite->name.find("bg-2"), std::string::npos) << icon->sprite->name;
    EXPECT_FALSE(dialog->tfBtnNextLevel->ActiveSelf());
    Claim(theme);
    EXPECT_TRUE(dialog->tfBtnNextLevel->ActiveSelf());
    EXPECT_FALSE(Global::bAutoOpenLv()) << "a chest and a theme wait on the map";
    CloseAll();

    dialog = Win(10, 10);
    EXPECT_FALSE(Bar(dialog, "ImageGiftPack")->ActiveSelf()) << "no chest mark after 10";
    // After the theme at 10 the target becomes 30, still counted from zero: 10/30, not 0/20.
    EXPECT_EQ(BarText(dialog, "ImageTheme"), "10/30");
    EXPECT_NEAR(BarFill(dialog, "ImageTheme"), 10.0f / 30.0f, 1e-4);
    Advance(0.6);
    EXPECT_EQ(BarText(dialog, "ImageTheme"), "11/30");
    EXPECT_EQ(Reward(), nullptr);
}

TEST_F(WinDialogTest, TheLastLevelOfTheGameStaysTheHighestAndNextReplaysIt) {
    // Past every chest and theme mark: no bars, and the next button comes at once.
    Global::ltThemes() = {{"Meadow", 0, 1}, {"Ocean", 10, 2}};
    // Index 11 is the last of twelve. A first win would normally raise the maximum to 12, which is
    // no valid index, so it has to stay at 11.
    const int last = kLevels - 1;
    WinDialog* dialog = Win(last, last);
    EXPECT_EQ(Global::nMaxLevel(), last);
    EXPECT_EQ(StorageMgr::GetInt("MaxLevel"), last);
    EXPECT_FALSE(Bar(dialog, "ImageGiftPack")->ActiveSelf());
    EXPECT_FALSE(Bar(dialog, "ImageTheme")->ActiveSelf());
    EXPECT_TRUE(dialog->tfBtnNextLevel->ActiveSelf());
    EXPECT_EQ(NextText(dialog), "Level 12");

    // Lets the dialog finish popping in before the tap; the wait after the tap covers its closing.
    Advance(0.7);
    ASSERT_NE(Tap(dialog->tfBtnNextLevel.Get()), nullptr);
    Advance(0.5);
    EXPECT_FALSE(mainRoot->Find("WinDialog")) << "closed";
    // The next index would be 12, so it is held at 11 and the same level starts again, with one
    // hide and one init.
    EXPECT_EQ(Global::nCurLevel(), last) << "clamped to the last level";
    EXPECT_EQ(game->hides, 1);
    EXPECT_EQ(game->inits, 1);
}

TEST_F(WinDialogTest, NextLevelNamesTheLevelWonThenTheNextAndStartsItInTheSameScene) {
    // With no chest marks and no themes there are no bars to wait for, so the next button and its
    // text can be followed from the start.
    Global::pMapInfo().chest = {};
    Global::ltThemes() = {};
    WinDialog* dialog = Win(2, 2);
    EXPECT_EQ(NextText(dialog), "Level 3");
    engine::Node* effect = dialog->tfBtnNextLevel->Find("BtnNextLevel_eff");
    // The label changes between 1.0 and 1.2, from the level just won (index 2, "Level 3") to the
    // one that follows, and the effect appears with it.
    Advance(1.0);
    EXPECT_EQ(NextText(dialog), "Level 3");
    EXPECT_FALSE(effect->ActiveSelf());
    Advance(0.2);
    EXPECT_EQ(NextText(dialog), "Level 4");
    EXPECT_TRUE(effect->ActiveSelf());
    // Drops the events of the win itself, so the count below covers the taps alone.
    EventSink::TakeRecent();

    engine::Node* next = dialog->tfBtnNextLevel.Get();
    ASSERT_EQ(Tap(next), next);
    EXPECT_FALSE(next->GetComponent<MButton>()->interactable());
    // The reward button still receives the press while the dialog closes. The single continue
    // event and the null circle at the end show that this press had no result.
    EXPECT_EQ(Tap(dialog->tfBtnReward.Get()), dialog->tfBtnReward.Get());
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "LevelComplete_Continue"), 1);
    EXPECT_EQ(game->inits, 0) << "only after the dialog has closed";
    Advance(0.5);
    EXPECT_EQ(Global::nCurLevel(), 3);
    EXPECT_EQ(game->hides, 1);
    EXPECT_EQ(game->inits, 1);
    EXPECT_EQ(SceneMgr::pCircle().Get(), nullptr) << "the second button pressed while closing did nothing";
}

TEST_F(WinDialogTest, TheMapOpensTheNextLevelByItselfOnlyWhenNothingWaitsThere) {
    const struct {
        const char* what;
        int level;
        std::vector<int> reap;
        int mapLastLevel;
        bool autoOpen;
    } cases[] = {
        {"nothing waits", 2, {}, 100, true},
        {"a harvest at this level", 2, {2}, 100, false},
        {"a chest earned", 4, {}, 100, false},
        {"the map page finished", 2, {}, 2, false},
        {"the page's last level reached", 2, {}, 3, true},
    };
    // Winning index 2 raises the maximum to 3. A page ending at 2 is then finished and keeps the
    // map from opening the level, while one ending at 3 is not yet passed. Index 4 reaches the
    // chest mark at 5, and a harvest blocks when its list holds the index just won.
    for (auto& c : cases) {
        Global::pMapInfo().reap = c.reap;
        Global::pMap().fOutputCfgs = {{1, c.mapLastLevel, {}, 0}};
        // Cleared first, so the true value read right after Win must have been set by the dialog
        // and not left by an earlier row.
        Global::bAutoOpenLv() = false;
        Win(c.level, c.level);
        EXPECT_TRUE(Global::bAutoOpenLv()) << "set as the dialog shows: " << c.what;
        Advance(0.6);
        // In the chest row the sequence stops at the reward until it is claimed; the other rows
        // open none and pass straight on.
        if (RewardDialog* reward = Reward()) Claim(reward);
        Advance(0.6);
        EXPECT_EQ(Global::bAutoOpenLv(), c.autoOpen) << c.what;
        CloseAll();
    }
}

TEST_F(WinDialogTest, TheDailyChallengeUnlocksWhenThisWinReachesItsLevel) {
    Global::pConfigurer().nDailyCondition = 4;
    const struct {
        int level, max;
        bool unlocked;
    } cases[] = {{3, 3, true}, {2, 2, false}, {3, 7, false}, {4, 4, false}};
    // The check holds for the one win that lifts the maximum to exactly 4. Index 2 reaches 3,
    // index 4 goes on to 5, and index 3 with 7 completed is a replay that reaches nothing new.
    for (auto& c : cases) {
        WinDialog* dialog = Win(c.level, c.max);
        EXPECT_EQ(dialog->CheckUnlockDailyChallenge(), c.unlocked) << c.level << " of " << c.max;
        CloseAll();
    }
}

TEST_F(WinDialogTest, HoldingABarIconShowsItsTooltip) {
    WinDialog* dialog = Win(3, 3);
    // Index 3 fills neither bar, so after this wait no reward dialog lies over the icon.
    Advance(0.7);
    engine::Node* icon = Bar(dialog, "ImageTheme")->Find("ImageIco");
    engine::Node* hint = icon->Find("ImageHint");
    engine::Vec2 at = icon->TransformPoint(icon->LocalRect().Center());
    auto& events = engine::EventSystem::Instance();
    EXPECT_FALSE(hint->ActiveSelf());
    // Press and release are sent apart, with a frame after each for the event system to act,
    // because the tooltip must last exactly as long as the hold.
    events.PointerDown(at);
    AdvanceFrames(1);
    EXPECT_TRUE(hint->ActiveSelf());
    events.PointerUp(at);
    AdvanceFrames(1);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(WinDialogTest, TheWinSequenceFillsThePiggyBankThenOpensTheWinDialog) {
    const struct {
        int level, max;
        std::set<int> shares;
    } cases[] = {{5, 5, {100, 110}}, {2, 5, {50, 55}}};
    // The first row is a first win and the second a replay at half the gold. Each share has two
    // possible values, so a row plays twelve rounds and collects what it saw.
    for (auto& c : cases) {
        std::set<int> seen;
        for (int round = 0; round < 12; ++round) {
            // An empty bank makes its content equal to this round's share. The level numbers are
            // set again too, since a first win at index 5 raises the maximum to 6 and the next
            // round would count as a replay.
            StorageMgr::SetInt(PigBankData::kKeyGold, 0);
            Global::nCurLevel() = c.level;
            Global::nMaxLevel() = c.max;
            Global::InitLevelData();
            game->winRecord.reset();
            game->OpenWinDialog();
            // Saved with the win, before any dialog.
            EXPECT_EQ(PigBankData::instance().nowGold(), game->nWinPigGold);
            // 1.9 and then 0.2 more bracket the two-second delay before the piggy bank dialog.
            Advance(1.9);
            EXPECT_EQ(mainRoot->Find("EndPigBankDialog(Clone)"), nullptr) << "nothing before two seconds";
            Advance(0.2);
            engine::Node* pigNode = mainRoot->Find("EndPigBankDialog(Clone)");
            ASSERT_NE(pigNode, nullptr);
            const int share = pigNode->GetComponent<EndPigBankDialog>()->addGold;
            EXPECT_EQ(share, game->nWinPigGold);
            EXPECT_EQ(PigBankData::instance().nowGold(), share) << "the dialog adds nothing";
            seen.insert(share);
            EXPECT_EQ(mainRoot->Find("WinDialog"), nullptr) << "the win dialog waits for the piggy bank";
            Advance(2.5);
            EXPECT_EQ(mainRoot->Find("EndPigBankDialog(Clone)"), nullptr);
            ASSERT_NE(mainRoot->Find("WinDialog"), nullptr);
            CloseAll();
        }
        // Comparing whole sets demands that both values turned up and that no other did.
        EXPECT_EQ(seen, c.shares) << c.level << " of " << c.max;
    }
}

}  // namespace
