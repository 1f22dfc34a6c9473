/*
 * Plays whole spins through the wheel dialog, from the press on a button to the paid prize, and
 * checks what is shown, owned and recorded on the way. The fixture puts the shipped sector table
 * and fixed settings into the global state that the dialog and the wheel's rules share. A test
 * then opens the dialog, presses a button and runs frames until the wheel is back in its idle
 * state. The table and any video have to be ready before the dialog opens.
 */
#include "economy/TurntableDialog.h"

#include <cmath>
#include <string>
#include <vector>

#include "config/ContentReader.h"
#include "economy/Turntable.h"
#include "economy/TurntableItem.h"
#include "economy/TurntableMng.h"
#include "engine/time/Clock.h"
#include "foundation/SceneMgr.h"
#include "foundation/StorageMgr.h"
#include "foundation/TweenMgr.h"
#include "layouts/DailyRewardLayouts.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "tests/economy/EconomyDialogFixture.h"

namespace {

class TurntableDialogTest : public EconomyDialogTest {
protected:
    void SetUp() override {
        EconomyDialogTest::SetUp();
        auto sectors = ContentReader::LoadTurntable(ContentReader::kTurntableFile);
        // A fatal failure here ends SetUp before the value is moved out, and the framework then
        // skips the test body.
        ASSERT_TRUE(sectors);
        Global::ltTurntable() = std::move(sectors).Value();
        // Level 24 is above the condition of 6, so a spin refused later is refused for its day or
        // cool-down, not for the level.
        Global::pConfigurer().nTurntableCondition = 6;
        // In seconds: 15 minutes, far longer than the video test runs, so the cool-down cannot end
        // before its last check.
        Global::pConfigurer().nTurntableAdCooolingTime = 900;
        Global::nMaxLevel() = 24;
        // The result is dropped on purpose, so that events from the setup do not count in a test's
        // own list.
        EventSink::TakeRecent();
    }
    // True opens the dialog with the map's free spin, false with the level's video spin. Returns
    // null when the node cannot be made, so callers assert on it.
    TurntableDialog* Open(bool isMap) {
        auto* dialog = SceneMgr::AddNode<TurntableDialog>(TurntableDialog::kTemplate);
        if (!dialog) return nullptr;
        // Set before Show so that no close can be missed. The lambda writes to the fixture, which
        // must outlive the dialog.
        dialog->closeCallback = [this] { ++closed; };
        dialog->Show(isMap);
        Advance(0.5);
        return dialog;
    }
    // The sector under the pointer: the label nearest the top of the wheel.
    static int SectorOnTop(TurntableDialog* dialog) {
        engine::Node* wheel = dialog->turntable->node.Get();
        const engine::Vec3 centre = wheel->WorldPosition();
        int best = -1;
        // Lower than any real value, so the first label replaces it; with no labels the result
        // stays -1.
        float bestY = -1e9f;
        for (size_t i = 0; i < dialog->items.size(); ++i) {
            const engine::Vec3 at = dialog->items[i]->GetNode()->WorldPosition();
            // Height divided by distance gives 1 straight above the centre, about 0.71 at 45
            // degrees off and -1 straight below, so labels at different distances still compare by
            // angle alone.
            const float up = (at.y - centre.y) / std::hypot(at.x - centre.x, at.y - centre.y);
            if (up > bestY) {
                bestY = up;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    // Counts the prize icons in flight: live, active nodes directly under the tween root whose
    // name starts with the flyer prefix, whatever follows it.
    static int Flying() {
        int n = 0;
        for (auto& child : TweenMgr::TopRoot()->Children())
            n +=
                !child->IsDestroyed() && child->ActiveSelf() && child->Name().rfind("TurntableFlyer", 0) == 0;
        return n;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (auto& e : EventSink::TakeRecent()) names.push_back(e.name);
        return names;
    }
    // The outcome is set before the ad component exists, so the first video it loads already has
    // it. A failed assert leaves this helper but not the calling test.
    void LoadVideo(SandboxAdNetwork::RewardedOutcome outcome) {
        SandboxAdNetwork::Instance().SetNextRewarded(outcome);
        engine::Runtime::Instance().Root()->AddChild("Ads")->AddComponent<SDKADV>();
        Advance(2);
        ASSERT_TRUE(SDKADV::I().IsRewardReady());
    }

    int closed = 0;
};

// Sector id k stops at 374 - 44 k degrees (a few degrees of jitter either way), which puts the
// wheel picture's sector k under the pointer: the shipped wheel and its art agree.
TEST_F(TurntableDialogTest, EachSectorIdStopsItsOwnSectorOfTheArtUnderThePointer) {
    const int expected[] = {330, 286, 242, 198, 154, 110, 66, 22};
    ASSERT_EQ(static_cast<int>(Global::ltTurntable().size()), DailyRewardLayouts::kSectors);
    for (int k = 0; k < DailyRewardLayouts::kSectors; ++k) {
        const int id = Global::ltTurntable()[k].id;
        SCOPED_TRACE("sector id " + std::to_string(id));
        EXPECT_EQ(id, k + 1) << "the table lists the sectors in wheel order";
        EXPECT_EQ(TurntableMng::StopAngle(id, 0), expected[k]);
        for (int jitter = -5; jitter <= 4; ++jitter) {
            const int angle = TurntableMng::StopAngle(id, jitter);
            // The wheel turns clockwise by the angle: the pointer meets the art at 360 - angle.
            const float under = std::fmod(360.0f - static_cast<float>(angle % 360), 360.0f);
            float off = std::fabs(under - DailyRewardLayouts::SectorCentre(id));
            // Takes the shorter way round the circle: directions 350 degrees apart are really 10
            // apart.
            off = std::min(off, 360.0f - off);
            // Half of a 45-degree sector; anything further would lie in the neighbour.
            EXPECT_LT(off, 22.5f) << "jitter " << jitter;
        }
    }
}

// The map's free spin: the wheel speeds up, stops on the drawn sector, the prize is paid once
// and flies to the counter, the dialog closes by itself and the free spin is used for the day.
TEST_F(TurntableDialogTest, TheFreeSpinStopsOnTheDrawnSectorPaysItOnceAndCloses) {
    TurntableDialog* dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->ordinaryBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(dialog->adBtn->GetNode()->ActiveSelf());
    // Index 6 is sector id 7. Both amounts come from the shipped table, so a change to that
    // content shows up here.
    EXPECT_EQ(dialog->items[6]->value->GetText(), "x200");
    EXPECT_EQ(dialog->items[3]->value->GetText(), "x1");
    const int gold = Global::pProp().money();
    // Both kinds of hint are summed, so the later check holds whichever of the two is drawn.
    const int hints = Global::pProp().PropNum(PropID::WordHint) + Global::pProp().PropNum(PropID::BallHint);
    // Comparing the node that took the press with the button's own node shows that the press
    // landed there.
    ASSERT_EQ(Press(dialog->ordinaryBtn.Get()), dialog->ordinaryBtn->GetNode());
    // The sector is already drawn when the press returns; the turning wheel has to end on this
    // choice.
    const int drawn = dialog->DrawnIndex();
    ASSERT_GE(drawn, 0);
    Advance(2);
    EXPECT_FALSE(dialog->closeBtn->ActiveSelf()) << "no closing by hand while it spins";
    EXPECT_EQ(Global::pProp().money(), gold) << "nothing paid before the stop";
    // The free spin still counts as unused while the wheel turns, because it is recorded together
    // with the payment at the stop.
    EXPECT_TRUE(Global::pTurntable().Judge(true));
    // Steps single frames, 900 at most, to reach the checks right at the stop, before the dialog
    // closes itself. The assert below tells a real stop from running out of frames.
    for (int i = 0; i < 900 && dialog->turntable->curState != Turntable::State::None; ++i) AdvanceFrames(1);
    ASSERT_EQ(dialog->turntable->curState, Turntable::State::None);
    EXPECT_EQ(SectorOnTop(dialog), drawn);

    const RewardItem prize = *TurntableMng::FirstGood(Global::ltTurntable()[drawn]);
    const int paidGold = prize.nPropID == 0 ? prize.nAmount : 0;
    EXPECT_EQ(Global::pProp().money(), gold + paidGold);
    EXPECT_EQ(Global::pProp().PropNum(PropID::WordHint) + Global::pProp().PropNum(PropID::BallHint),
              hints + (prize.nPropID == 0 ? 0 : prize.nAmount));
    EXPECT_FALSE(Global::pTurntable().Judge(true)) << "the day's free spin is used";
    // Leaves time for the flight and the closing, and for a second payment to show if there were
    // one.
    Advance(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Global::pProp().money(), gold + paidGold) << "paid once";
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "LuckyWheel_Click"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "LuckyWheel_Reward"), 1);
}

// The prize flies as icons: gold in up to ten coins (a tenth each), other goods one icon each.
TEST_F(TurntableDialogTest, ThePrizeFliesAsCoinsOrOneIconPerGood) {
    // Rewards read as good, bar, amount, with good 0 being gold. Gold of 95 gives 95 / 10 = 9
    // coins, 5 still gives one, and 200 is held at ten; three hints give three icons.
    struct Case {
        const char* reward;
        int icons;
    } cases[] = {{"0|5", 1}, {"0|95", 9}, {"0|200", 10}, {"1|3", 3}};
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // A day later each time: the free spin is back.
        engine::Clock::SetFrozen(kStartTime.AddDays(++day));
        // With a single sector the draw can give nothing but this reward.
        Global::ltTurntable() = {{1, "prop0", c.reward, 1}};
        const int gold = Global::pProp().money();
        closed = 0;
        TurntableDialog* dialog = Open(true);
        ASSERT_NE(dialog, nullptr);
        Press(dialog->ordinaryBtn.Get());
        for (int i = 0; i < 900 && dialog->turntable->curState != Turntable::State::None; ++i)
            AdvanceFrames(1);
        // They take off 0.01 s apart; none lands before a second.
        int most = 0;
        // Fifty frames are about 0.83 s: time for ten icons to take off, too short for the first
        // to land. The highest count is therefore the full number.
        for (int f = 0; f < 50; ++f) {
            AdvanceFrames(1);
            most = std::max(most, Flying());
        }
        EXPECT_EQ(most, c.icons);
        Advance(3);
        EXPECT_EQ(Flying(), 0);
        EXPECT_EQ(closed, 1);
        // Skips the two characters in front of the amount. The hint case is checked by its icons,
        // not by a balance.
        if (c.reward[0] == '0') EXPECT_EQ(Global::pProp().money(), gold + std::stoi(c.reward + 2));
    }
}

// From a level the spin costs a video: only a watched one spins, and it starts the cool-down.
TEST_F(TurntableDialogTest, TheLevelsSpinPaysOnlyForAWatchedVideo) {
    LoadVideo(SandboxAdNetwork::RewardedOutcome::Close);
    TurntableDialog* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ordinaryBtn->GetNode()->ActiveSelf());
    ASSERT_TRUE(dialog->adBtn->GetNode()->ActiveSelf());
    Press(dialog->adBtn.Get());
    Advance(5);
    EXPECT_EQ(dialog->DrawnIndex(), -1) << "a video closed early spins nothing";
    EXPECT_TRUE(dialog->adBtn->interactable());
    EXPECT_TRUE(dialog->closeBtn->ActiveSelf());
    EXPECT_TRUE(Global::pTurntable().Judge(false));

    // Chosen before the next video loads; the three seconds that follow let it get ready.
    SandboxAdNetwork::Instance().SetNextRewarded(SandboxAdNetwork::RewardedOutcome::Watch);
    Advance(3);
    ASSERT_TRUE(SDKADV::I().IsRewardReady());
    const int gold = Global::pProp().money();
    Press(dialog->adBtn.Get());
    // The spin starts after the video has played, so the wait is for a drawn index and not for the
    // wheel to stop.
    for (int i = 0; i < 1200 && dialog->DrawnIndex() < 0; ++i) AdvanceFrames(1);
    ASSERT_GE(dialog->DrawnIndex(), 0) << "a watched video spins";
    const int drawn = dialog->DrawnIndex();
    // Covers the spin, the flight and the closing. The drawn index was copied beforehand, since
    // the dialog is not to be used once it has closed.
    Advance(16);
    EXPECT_EQ(closed, 1);
    const RewardItem prize = *TurntableMng::FirstGood(Global::ltTurntable()[drawn]);
    if (prize.nPropID == 0) EXPECT_EQ(Global::pProp().money(), gold + prize.nAmount);
    EXPECT_FALSE(Global::pTurntable().Judge(false)) << "the cool-down runs";
    EXPECT_TRUE(Global::pTurntable().Judge(true)) << "the free spin is the map's own";
}

}  // namespace
