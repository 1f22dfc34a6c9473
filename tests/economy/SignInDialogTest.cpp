/*
 * Runs the daily sign-in dialog over the reward rows that the content file supplies. Each test
 * opens the dialog through a helper that first asks whether a reward is due, then taps real nodes
 * and advances time so the dialog can react. The results are read from global state: gold, the
 * streak number, recorded events and a counter fed by the close callback. Reading events empties
 * the sink, so the point at which a test reads them decides what it counts.
 */
#include "economy/SignInDialog.h"

#include <string>
#include <vector>

#include "config/ContentReader.h"
#include "economy/RewardDialog.h"
#include "economy/SignInMng.h"
#include "engine/time/Clock.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "tests/economy/EconomyDialogFixture.h"

namespace {

class SignInDialogTest : public EconomyDialogTest {
protected:
    void SetUp() override {
        EconomyDialogTest::SetUp();
        auto days = ContentReader::LoadSignIn(ContentReader::kSignInFile);
        ASSERT_TRUE(days);
        Global::ltSignIn() = std::move(days).Value();
        // Events sent while the fixture starts up are dropped here, so they cannot enter a test's
        // counts.
        EventSink::TakeRecent();
    }
    // Boxes 1 to `claimed` taken on the days before today, in a row.
    static void ClaimedInARow(int claimed) {
        // Read before the clock is moved, because every claim day is counted back from it.
        const engine::DateTime today = engine::Clock::Now();
        for (int d = 0; d < claimed; ++d) {
            // With 3 claimed, the offsets are -3, -2 and -1: consecutive days ending yesterday, so
            // the streak is unbroken and today's box is still due.
            engine::Clock::SetFrozen(today.AddDays(d - claimed));
            ASSERT_TRUE(Global::pSignIn().Claim(1));
        }
        engine::Clock::SetFrozen(today);
    }
    SignInDialog* Open() {
        // With nothing due there is no dialog, so callers check the pointer before using it.
        if (!Global::pSignIn().Judge()) return nullptr;
        auto* dialog = SceneMgr::AddNode<SignInDialog>(SignInDialog::kTemplate);
        if (!dialog) return nullptr;
        dialog->closeCallback = [this] { ++closed; };
        dialog->Show();
        Advance(0.5);
        return dialog;
    }
    // Looks only at direct children of the main root and skips nodes already marked destroyed.
    // Null means no reward dialog is up, which the doubled claim uses to end its wait.
    RewardDialog* Reward() const {
        for (auto& child : mainRoot->Children())
            if (!child->IsDestroyed())
                if (auto* r = child->GetComponent<RewardDialog>()) return r;
        return nullptr;
    }
    // Takes the whole sink, so events with other names are lost to later calls. Read one name per
    // stretch of events.
    static std::vector<SinkEvent> Named(const std::string& name) {
        std::vector<SinkEvent> out;
        for (auto& e : EventSink::TakeRecent())
            if (e.name == name) out.push_back(e);
        return out;
    }

    int closed = 0;
};

// Three boxes taken on the three days before: they show opened with their rewards, box 4 is
// today's, the rest are shut. Its claim pays box 4 once and moves the row on.
TEST_F(SignInDialogTest, TheRowShowsTheClaimedBoxesAndTodaysClaimPaysItsBox) {
    ClaimedInARow(3);
    EventSink::TakeRecent();
    SignInDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->items.size(), 7u);
    // The index is zero-based: three boxes taken give 3, which is box 4.
    EXPECT_EQ(dialog->nCurIndex, 3);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("box " + std::to_string(i + 1));
        engine::SkeletonAnimation* box = dialog->items[i].Get();
        const char* look = i < 3 ? "idel2" : i == 3 ? "idel3" : "idel1";
        EXPECT_EQ(box->AnimationName(), look);
        EXPECT_EQ(box->GetNode()->Find("ImageIco")->ActiveSelf(), i < 3);
    }
    EXPECT_EQ(dialog->items[0]->GetNode()->Find("ImageIco/Text")->GetComponent<engine::Text>()->GetText(),
              "+50");
    EXPECT_FALSE(Named("Start_Login").empty());

    const int gold = Global::pProp().money();
    ASSERT_EQ(Tap(dialog->tra.Get()), dialog->tra.Get());
    // Long enough for the tapped box to open and the reward dialog to appear. The streak and the
    // gold must still be unchanged then.
    Advance(1.2);
    RewardDialog* reward = Reward();
    ASSERT_NE(reward, nullptr) << "the open box hands its reward over";
    EXPECT_EQ(Global::pProp().money(), gold) << "paid when claimed, with the streak";
    EXPECT_EQ(Global::pSignIn().Num(), 3);
    Advance(0.6);
    ASSERT_EQ(Tap(reward->btnReceiveUnderline->GetNode()), reward->btnReceiveUnderline->GetNode());
    Advance(1);
    EXPECT_EQ(Global::pProp().money(), gold + 120);
    EXPECT_EQ(Global::pSignIn().Num(), 4);
    EXPECT_FALSE(Global::pSignIn().Judge());
    EXPECT_EQ(closed, 1) << "the screen below goes on once the reward is taken";
    auto daily = Named("Daily_Reward");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].params["DailyType"], "Free");
    EXPECT_EQ(daily[0].params["DailyLevel"], 4);
}

// The doubled claim pays twice the box for a watched video only.
TEST_F(SignInDialogTest, ADoubledClaimPaysTwiceForAWatchedVideo) {
    SandboxAdNetwork::Instance().SetNextRewarded(SandboxAdNetwork::RewardedOutcome::Watch);
    engine::Runtime::Instance().Root()->AddChild("Ads")->AddComponent<SDKADV>();
    Advance(2);
    SignInDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nCurIndex, 0);
    const int gold = Global::pProp().money();
    Tap(dialog->tra.Get());
    Advance(1.8);
    RewardDialog* reward = Reward();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(Tap(reward->btnDouble->GetNode()), reward->btnDouble->GetNode());
    // Steps one frame at a time until the reward dialog is gone. The limit of 900 frames turns a
    // claim that never ends into failed checks instead of an endless loop.
    for (int i = 0; i < 900 && Reward(); ++i) AdvanceFrames(1);
    // Box 1 pays 50, so the doubled claim adds 100, while the streak below still moves by one box
    // only.
    EXPECT_EQ(Global::pProp().money(), gold + 100);
    EXPECT_EQ(Global::pSignIn().Num(), 1);
    auto daily = Named("Daily_Reward");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].params["DailyType"], "Ads");
    EXPECT_EQ(closed, 1);
}

// Closed with its own button: nothing is claimed, the reward stays due, the screen goes on.
TEST_F(SignInDialogTest, ClosingWithoutAClaimLeavesTheRewardDue) {
    SignInDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    engine::Node* close = dialog->tfRoot->Find("BtnClose");
    ASSERT_EQ(Tap(close), close);
    Advance(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Global::pSignIn().Judge());
    EXPECT_EQ(Global::pSignIn().Num(), 0);
}

}  // namespace
