/*
 * Plays the game screen through taps on the prop buttons and letter balls, then compares gold,
 * prop counts, hinted balls, panel cells and reported events with what each press should have
 * changed. SetUp leaves every test on the same six-ball board with no gold and the start-up events
 * already taken. The tests then set exact balances, tap, and move time on with Advance, since
 * flights, bounces, closing dialogs and quiet-time waits need game time to pass. Balances, levels
 * and settings live in Global, which the tests and the screen share, so values are set before the
 * tap that depends on them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "economy/StoreDialog.h"
#include "economy/TurntableDialog.h"
#include "economy/TurntableMng.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/MsgBoxDialog.h"
#include "layouts/Layouts.h"
#include "platform/EventSink.h"
#include "platform/SandboxAdNetwork.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "widgets/MButton.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsControl.h"

namespace {

// The shipped level screen playing a small level of two words, "cat" and "dog", with every
// prop button unlocked.
class LevelHintsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Layouts::RegisterAll();
        // The order matters: LoadContent provides the level list, so the entry is replaced after
        // it, and LoadNode builds the screen, so the replacement has to be in place before that.
        // The six letters all differ, which lets a letter alone identify a ball.
        LevelData& level = Global::ltLevels()[0];
        level = LevelData{};
        level.title = "Pets";
        level.words = {"cat", "dog"};
        level.details.Set("cat", {{"c", 100}, {"a", 100}, {"t", 100}});
        level.details.Set("dog", {{"d", 100}, {"o", 100}, {"g", 100}});
        for (const char* f : {"HintWord", "HintBall", "Refresh"}) Global::UnlockFunc(f);
        Global::nCurLevel() = 0;
        // ModifyByID takes a change rather than a total, so subtracting the current amount brings
        // gold to zero.
        Global::pProp().ModifyByID(PropID::Money, -Global::pProp().money(), false);
        LoadMgr::LoadNode("GameScene");
        // Gives the board time to drop its balls; the size check below needs all six to be there.
        Advance(6);
        game = Global::pMain().Get();
        ASSERT_NE(game, nullptr);
        menu = game->pMenuCtrl.Get();
        board = game->pBallCtrl.Get();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(board->ltItem.size(), 6u);
        // Discards the events of loading and opening, so that a test finds just those its own
        // actions caused.
        EventSink::TakeRecent();
        ClearLog();
    }

    // Looks for a ball with this letter that has not been hinted, and settles for a hinted one
    // only if there is no other. Returns null when the board has no such ball.
    ItemBall* BallOf(const std::string& letter) const {
        for (auto& h : board->ltItem)
            if (ItemBall* b = h.Get(); b && b->Letter() == letter && !b->IsHinted()) return b;
        for (auto& h : board->ltItem)
            if (ItemBall* b = h.Get(); b && b->Letter() == letter) return b;
        return nullptr;
    }
    // Taps one ball per character, in order. Each letter must be on the board, because the ball
    // found is used without a null check.
    void Spell(const std::string& letters) {
        for (char c : letters) Tap(BallOf(std::string(1, c))->GetNode());
    }
    // Turns a wanted total into the change that ModifyByID expects: with 500 gold, SetGold(29)
    // passes -471. SetProp does the same for a prop count.
    static void SetGold(int gold) {
        Global::pProp().ModifyByID(PropID::Money, gold - Global::pProp().money(), true);
    }
    static void SetProp(PropID id, int n) {
        Global::pProp().ModifyByID(id, n - Global::pProp().PropNum(id), true);
    }
    engine::Node* Face(const char* slot) const {
        return menu->tfPropBtnLayer->Find(std::string(slot) + "/Btn");
    }
    // The button shows either a count or a price. An active ImageNumber gives "count 2"; otherwise
    // the price label is read, as in "price 30". The prefix lets one comparison check both which
    // badge is up and its number.
    std::string Badge(const char* slot) const {
        engine::Node* badge = Face(slot)->Find("ImageNumber");
        if (!badge->ActiveSelf())
            return "price " + Face(slot)->Find("ImageGold/Text")->GetComponent<engine::Text>()->GetText();
        return "count " + badge->Find("Text")->GetComponent<engine::Text>()->GetText();
    }
    // Adds each ball's hinted flag as 0 or 1. The handles are followed unchecked, so every ball in
    // the list must still be alive.
    int HintedBalls() const {
        int n = 0;
        for (auto& h : board->ltItem) n += h->IsHinted();
        return n;
    }
    // Filled cells of the panel whose text is shown.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }

    // Plain pointers that own nothing: SetUp fills them from the loaded scene's handles, and they
    // are good only while that scene exists.
    GameBase* game = nullptr;
    MenuControl* menu = nullptr;
    BallBase* board = nullptr;
};

TEST_F(LevelHintsTest, AHintIsPaidWithAPropFirstThenWithGold) {
    SetProp(PropID::BallHint, 2);
    // One coin short of the price, so gold could not have paid: the hint that follows must come
    // out of the two props.
    SetGold(menu->nHintBallPrice - 1);
    EXPECT_EQ(Badge("ButtonHintBall"), "count 2");
    Tap(Face("ButtonHintBall"));
    EXPECT_EQ(Global::pProp().PropNum(PropID::BallHint), 1);
    EXPECT_EQ(Global::pProp().money(), menu->nHintBallPrice - 1);
    EXPECT_EQ(Badge("ButtonHintBall"), "count 1");
    EXPECT_EQ(HintedBalls(), 1);
    EXPECT_EQ(Global::pCurLevel()->nBollTipsUseCount, 1);

    // With no prop left gold has to pay, and it is set to exactly the price, the smallest amount
    // that should be enough: 30 minus 30 leaves 0.
    SetProp(PropID::WordHint, 0);
    SetGold(menu->nHintWordPrice);
    EXPECT_EQ(Badge("ButtonHintWord"), "price 30");
    // Fetched before the tap, because once the hint is used GetHintLetter moves on to another cell
    // and this one could no longer be found that way.
    engine::Node* letter = game->GetHintLetter();
    ASSERT_NE(letter, nullptr);
    Tap(Face("ButtonHintWord"));
    EXPECT_EQ(Global::pProp().money(), 0) << "exactly the price";
    EXPECT_FALSE(letter->ActiveSelf()) << "the letter is still flying";
    Advance(1.1);
    EXPECT_TRUE(letter->ActiveSelf()) << "landed in its cell";
    EXPECT_NE(game->GetHintLetter(), letter) << "that cell counts as filled";
    EXPECT_EQ(Global::pCurLevel()->nLetterTipsUseCount, 1);
    // Read once at the end, so the list covers both the ball hint and the letter hint.
    auto names = EventNames();
    for (const char* expected : {"Tips_Boll", "LevelBall_Use", "Tips_Letter", "LevelHints_Use"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(LevelHintsTest, NothingToHintChargesNothing) {
    Spell("cat");
    Spell("dog");
    // Lets the letters of both words reach their cells; after that no empty cell is left to hint.
    Advance(3);
    ASSERT_EQ(game->GetHintLetter(), nullptr);
    // There is ample gold and a prop in stock, so unchanged balances show that the presses were
    // refused for want of a target, not for want of means.
    SetGold(500);
    SetProp(PropID::BallHint, 1);
    Tap(Face("ButtonHintBall"));
    Tap(Face("ButtonHintWord"));
    EXPECT_EQ(Global::pProp().money(), 500);
    EXPECT_EQ(Global::pProp().PropNum(PropID::BallHint), 1);
}

TEST_F(LevelHintsTest, ThreeMissesBounceTheBallHintUntilAWordIsFound) {
    engine::Node* face = Face("ButtonHintBall");
    for (int miss = 0; miss < 3; ++miss) {
        // "cado" follows "cat" for two letters and then leaves it, so it counts as a miss although
        // all its letters are on the board.
        Spell("cado");
        Advance(0.5);
    }
    EXPECT_TRUE(engine::Tweens::IsTweening(face)) << "bouncing after the third miss";
    Spell("cat");
    Advance(0.1);
    EXPECT_FALSE(engine::Tweens::IsTweening(face));
    // Stopping the bounce must also put the button back: a tween dropped halfway would leave it
    // shifted from its resting place.
    EXPECT_EQ(face->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(menu->nHintBallCondition, 0);
}

TEST_F(LevelHintsTest, TheLetterHintBouncesAfterThirtySecondsWithoutATap) {
    engine::Node* face = Face("ButtonHintWord");
    Tap(BallOf("c")->GetNode());
    Advance(29);
    EXPECT_EQ(face->LocalPosition(), (engine::Vec3{0, 0, 0}));
    // This tap comes 29 s after the first. Another 29.5 s makes 58.5 s since the first tap but
    // under 30 since this one, so the button is still at rest; 0.8 s more makes 30.3 and it
    // bounces.
    Tap(BallOf("c")->GetNode());
    Advance(29.5);
    EXPECT_EQ(face->LocalPosition(), (engine::Vec3{0, 0, 0})) << "a tap restarted the wait";
    Advance(0.8);
    EXPECT_NE(face->LocalPosition(), (engine::Vec3{0, 0, 0})) << "bouncing";
}

TEST_F(LevelHintsTest, RefreshStirsAndUnlockingAHintGivesOne) {
    int stirred = 0;
    DispatcherMgr::On("ContinueForce", this, "count", [&stirred] { ++stirred; });
    Tap(menu->tfPropBtnLayer->Find("ButtonRefresh/Btn"));
    EXPECT_EQ(stirred, 1);
    auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "PropsRefreshUse_Times"), names.end());

    // Starts from no props and a hidden button, so that the visible button and the count of 1 can
    // only come from the UnlockFunc call.
    SetProp(PropID::BallHint, 0);
    menu->tfPropBtnLayer->Find("ButtonHintBall")->SetActive(false);
    menu->UnlockFunc("HintBall");
    EXPECT_TRUE(menu->tfPropBtnLayer->Find("ButtonHintBall")->ActiveSelf());
    EXPECT_EQ(Global::pProp().PropNum(PropID::BallHint), 1);
    EXPECT_EQ(Badge("ButtonHintBall"), "count 1");
}

// Too little gold for a hint: the store opens first; closing it with enough gold bought asks
// for nothing more (the next press pays); closing it without offers a video, and only a
// watched one applies the hint, for free.
TEST_F(LevelHintsTest, WithoutPropsOrGoldTheStoreThenAVideoPays) {
    // The video offer needs the ad service in the tree, so it is added here by hand.
    engine::Node* services = engine::Runtime::Instance().Root()->AddChild("Services");
    services->AddComponent<SDKADV>();
    Advance(3);  // the network starts and loads a video
    SetProp(PropID::BallHint, 0);
    SetGold(menu->nHintBallPrice - 1);
    // Both lambdas search the tree anew on each call, so they tell whether a dialog is open at
    // that moment and give null once it has gone.
    auto store = [] { return engine::Runtime::Instance().Root()->GetComponentInChildren<StoreDialog>(); };
    auto box = [] { return engine::Runtime::Instance().Root()->GetComponentInChildren<MsgBoxDialog>(); };

    Tap(Face("ButtonHintBall"));
    ASSERT_NE(store(), nullptr) << "the store opens";
    SetGold(menu->nHintBallPrice);  // bought there
    store()->ClickClose(nullptr);
    Advance(0.6);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(HintedBalls(), 0) << "closing the store applies nothing";
    EXPECT_EQ(Global::pProp().money(), menu->nHintBallPrice) << "and charges nothing";

    SetGold(0);
    Tap(Face("ButtonHintBall"));
    ASSERT_NE(store(), nullptr);
    store()->ClickClose(nullptr);
    Advance(0.6);
    MsgBoxDialog* offer = box();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->textMsg->GetText(), "Get extra 1 hints.");
    // The offer may be destroyed when it closes, and a raw pointer could not show that; the handle
    // can be asked whether its target is still alive.
    engine::Handle<MsgBoxDialog> offerHandle(offer);

    // The outcome has to be chosen before the video starts, and it is set again before the second
    // attempt on the same offer.
    SandboxAdNetwork::Instance().SetNextRewarded(SandboxAdNetwork::RewardedOutcome::Close);
    offer->func_callback_sure();
    Advance(8);
    EXPECT_EQ(HintedBalls(), 0) << "a closed video grants nothing";
    EXPECT_TRUE(offerHandle.IsAlive()) << "the offer stays";

    SandboxAdNetwork::Instance().SetNextRewarded(SandboxAdNetwork::RewardedOutcome::Watch);
    offer->func_callback_sure();
    Advance(8);
    EXPECT_EQ(HintedBalls(), 1) << "a watched video applies the hint";
    EXPECT_EQ(Global::pProp().money(), 0) << "for free";
    EXPECT_FALSE(offerHandle.IsAlive()) << "and the offer closes";
}

}  // namespace

namespace {

// The lucky-wheel shortcut pops up only after 15 s without a found word, only while the wheel
// offers a spin and no tutorial plays, and goes again after 15 s.
TEST_F(LevelHintsTest, TheLuckyWheelShortcutWaitsForFifteenQuietSeconds) {
    engine::Node* shortcut = menu->btnGetLuck->GetNode();
    TutorialsControl* tutorials = game->pTutorialsCtrl.Get();
    ASSERT_NE(tutorials, nullptr);
    tutorials->SetIsPlay(true);
    Global::pConfigurer().nTurntableCondition = 0;
    Global::pConfigurer().nTurntableAdCooolingTime = 900;
    // Confirms that the wheel has a spin to give, so the shortcut staying hidden for 31 s, over
    // two full waits, is down to the tutorial.
    ASSERT_TRUE(MenuControl::wheelOffersSpin());
    menu->CheckOpenTurntable();
    Advance(31);
    EXPECT_FALSE(shortcut->ActiveSelf()) << "never while a tutorial plays";

    tutorials->SetIsPlay(false);
    // Timed from this word: hidden at 14.5 s, showing at 15.5 s, and hidden again at 31 s, because
    // it appears at about 15 s and stays for 15.
    Spell("cat");
    Advance(14.5);
    EXPECT_FALSE(shortcut->ActiveSelf()) << "a found word restarted the 15 s";
    Advance(1);
    EXPECT_TRUE(shortcut->ActiveSelf());
    Advance(15.5);
    EXPECT_FALSE(shortcut->ActiveSelf()) << "gone after showing for 15 s";

    // A video spin used: the shortcut waits out the wheel's cool-down.
    Global::pTurntable().Use(false);
    ASSERT_FALSE(MenuControl::wheelOffersSpin());
    Advance(40);
    EXPECT_FALSE(shortcut->ActiveSelf()) << "never without a spin to offer";
}

// The shortcut opens the wheel for a video spin; closing it re-arms the quiet-time check.
TEST_F(LevelHintsTest, TheLuckyWheelShortcutOpensTheVideoSpinAndComesBackAfterItsClose) {
    engine::Node* shortcut = menu->btnGetLuck->GetNode();
    TutorialsControl* tutorials = game->pTutorialsCtrl.Get();
    ASSERT_NE(tutorials, nullptr);
    tutorials->SetIsPlay(false);
    Global::pConfigurer().nTurntableCondition = 0;
    menu->CheckOpenTurntable();
    Advance(16);
    ASSERT_TRUE(shortcut->ActiveSelf());
    // Tap returns the node that was hit, so the comparison also proves that nothing lies over the
    // shortcut.
    ASSERT_EQ(Tap(shortcut), shortcut);
    EXPECT_FALSE(shortcut->ActiveSelf());
    auto* wheel = engine::Runtime::Instance().Root()->GetComponentInChildren<TurntableDialog>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->isMap);
    EXPECT_TRUE(wheel->adBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(wheel->ordinaryBtn->GetNode()->ActiveSelf());
    Advance(0.5);
    ASSERT_EQ(Tap(wheel->closeBtn.Get()), wheel->closeBtn.Get());
    // The two checks sit on either side of the 15 s wait: still hidden 14 s after the close, back
    // at 16 s.
    Advance(14);
    EXPECT_FALSE(shortcut->ActiveSelf());
    Advance(2);
    EXPECT_TRUE(shortcut->ActiveSelf()) << "15 s after the wheel closed";
}

}  // namespace
