/*
 * Opens the calendar dialog over calendars with chosen progress and checks what it shows, pays and
 * stores. Open writes the calendar to the global preferences and to storage, then adds the dialog
 * to the scene; the tests read its fields, tap its buttons and compare the outcome with the gold
 * and calendar from before. Gold carries over between the cases of the first test, while the
 * calendar is replaced each time. Day names and labels count from 1, selections and list indexes
 * from 0.
 */
#include <optional>
#include <string>
#include <vector>

#include "challenge/DailyChallengeDialog.h"
#include "challenge/ItemChallenge.h"
#include "economy/RewardDialog.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"
#include "tests/economy/MenusFixture.h"
#include "widgets/MButton.h"

namespace {

// The shipped calendar dialog over a saved calendar, on a day its refresh is not due.
class DailyChallengeDialogTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Noon on the 23rd is twelve hours before the time Open stores, so the calendar stays as
        // written.
        engine::Clock::SetFrozen(engine::DateTime::FromDate(2026, 12, 23).AddSeconds(12 * 3600));
    }

    // Clears the shared calendar first, so nothing from an earlier case remains. Each status entry
    // gets one level triple, which keeps both lists the same length, and the save comes before the
    // dialog is created so that it opens on this progress.
    DailyChallengeDialog* Open(int day, std::vector<int> status, int reward) {
        ChallengeData& calendar = Global::ltChallengePrefs();
        calendar = ChallengeData{};
        calendar.day = day;
        calendar.status = std::move(status);
        for (size_t d = 0; d < calendar.status.size(); ++d) calendar.level.push_back({1, 2, 3});
        calendar.time = "2026-12-24 00:00:00";
        calendar.reward = reward;
        calendar.Save();
        auto* dialog = SceneMgr::AddNode<DailyChallengeDialog>(DailyChallengeDialog::kTemplate);
        dialog->Show();
        Advance(1);
        return dialog;
    }
    // Destroyed nodes are skipped because they can still be listed among the children. Null means
    // that no reward is on offer.
    static RewardDialog* Reward() {
        for (auto& node : SceneMgr::tfMainRoot()->Children())
            if (!node->IsDestroyed())
                if (auto* reward = node->GetComponent<RewardDialog>()) return reward;
        return nullptr;
    }
    // A missing node, child or text component gives an empty string, so a wrong path fails a
    // comparison instead of dereferencing null.
    static std::string TextAt(engine::Node* node, const char* path) {
        engine::Node* child = node ? node->Find(path) : nullptr;
        auto* text = child ? child->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    int Gold() const { return Global::pProp().money(); }
    // Reads storage and not the global copy, so a claim made only in memory would be noticed.
    static ChallengeData Saved() {
        return StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
    }
};

// Gives `days` entries of 3, the status of a complete day, followed by `then`: Complete(8, {1, 0})
// has ten entries and fits day 10.
std::vector<int> Complete(int days, std::vector<int> then = {}) {
    std::vector<int> status(static_cast<size_t>(days), 3);
    status.insert(status.end(), then.begin(), then.end());
    return status;
}

// The gold bounds also choose the checks: 0 and 0 expects no reward dialog, equal amounts a
// milestone, and a wider range the final chest.
struct CalendarCase {
    const char* name;
    int day;
    std::vector<int> status;
    // Rewards claimed before this opening, hence the index of the next: 0 to 3 are milestones, 4
    // is the chest, and 5 leaves nothing.
    int reward;
    // Per milestone, whether its marker shows.
    std::vector<bool> markers;
    // The gold this opening pays: a milestone's, or the final chest's range.
    int goldLow, goldHigh;
    bool chestOpened;
};

TEST_F(DailyChallengeDialogTest, MilestonesShowTheirDayAndGoldUntilClaimedAndPayOnePerOpeningInOrder) {
    const CalendarCase cases[] = {
        {"a new player", 1, {0}, 0, {true, true, true, true}, 0, 0, false},
        {"the first day complete", 2, {3, 0}, 0, {true, true, true, true}, 50, 50, false},
        {"two milestones due pay the first",
         10,
         Complete(8, {1, 0}),
         0,
         {true, true, true, true},
         50,
         50,
         false},
        {"the second, at the next opening",
         10,
         Complete(8, {1, 0}),
         1,
         {false, true, true, true},
         100,
         100,
         false},
        {"claimed ones stay hidden", 12, Complete(9, {0, 0, 0}), 2, {false, false, true, true}, 0, 0, false},
        {"every day complete pays the last milestone first",
         30,
         Complete(30),
         3,
         {false, false, false, true},
         200,
         200,
         false},
        {"then the final chest", 30, Complete(30), 4, {false, false, false, false}, 300, 600, false},
        {"and never again", 30, Complete(30), 5, {false, false, false, false}, 0, 0, true},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the dialog opens, so the payment is measured as a difference whatever
        // earlier cases paid.
        const int goldBefore = Gold();
        DailyChallengeDialog* dialog = Open(c.day, c.status, c.reward);
        ASSERT_EQ(dialog->ltRewardIco.size(), c.markers.size());
        const float width = dialog->imgProgress->GetNode()->Size().x;
        for (size_t i = 0; i < c.markers.size(); ++i) {
            engine::Node* sign = dialog->ltRewardIco[i].Get();
            const int day = dialog->ltRewardCondition[i];
            EXPECT_EQ(sign->ActiveSelf(), c.markers[i]) << "milestone " << i;
            // Positions are measured from the middle of the bar, so day 15 would sit at 0 and day
            // 30 at the right end, half the width.
            EXPECT_FLOAT_EQ(sign->LocalPosition().x, -width / 2 + width * day / 30.0f);
            if (!c.markers[i]) continue;
            EXPECT_EQ(TextAt(sign, "Condition"), "Day" + std::to_string(day));
            EXPECT_EQ(TextAt(sign, "Gold/Text"), "+" + std::to_string(dialog->ltRewardGold[i]));
        }
        EXPECT_EQ(dialog->imgRewardChest->sprite == dialog->spChest[1], c.chestOpened);

        RewardDialog* reward = Reward();
        EXPECT_EQ(reward != nullptr, c.goldHigh > 0);
        if (reward) {
            // The plain claim (the other button doubles it after a video).
            ASSERT_TRUE(reward->btnReceiveUnderline);
            Tap(reward->btnReceiveUnderline->GetNode());
            Advance(1);
            // For a milestone both bounds are equal and pin the exact sum; for the chest they
            // leave 300, 400, 500 or 600.
            const int paid = Gold() - goldBefore;
            EXPECT_GE(paid, c.goldLow);
            EXPECT_LE(paid, c.goldHigh);
            EXPECT_EQ(paid % 50, 0);
            if (c.goldHigh > c.goldLow) EXPECT_EQ(paid % 100, 0) << "the chest pays whole hundreds";
            EXPECT_EQ(Saved().reward, c.reward + 1) << "the claim is saved with the gold";
            // The claim hides what it paid.
            if (c.goldHigh == c.goldLow && c.reward < static_cast<int>(c.markers.size()))
                EXPECT_FALSE(dialog->ltRewardIco[static_cast<size_t>(c.reward)]->ActiveSelf());
            if (c.goldHigh > c.goldLow) EXPECT_EQ(dialog->imgRewardChest->sprite, dialog->spChest[1]);
        } else {
            EXPECT_EQ(Gold(), goldBefore);
            EXPECT_EQ(Saved().reward, c.reward);
        }
        // Each case needs its own dialog, so this one goes first, with a frame for the removal to
        // take effect. The pointer must not be used afterwards.
        engine::Node::Destroy(dialog->GetNode());
        AdvanceFrames(1);
    }
}

TEST_F(DailyChallengeDialogTest, TodayIsSelectedPastDaysCanBePlayedAndCompleteOnesShowTheirStar) {
    // Reward 1 marks the milestone earned by one complete day as already claimed.
    DailyChallengeDialog* dialog = Open(4, {3, 1, 0, 2}, 1);
    EXPECT_EQ(dialog->nCurSelect, 3) << "today";
    EXPECT_TRUE(dialog->imgSelect->GetNode()->ActiveSelf());
    auto cell = [&](int n) {
        engine::Node* days = dialog->tfLayer.Get();
        return days->Find("Day" + std::to_string(n + 1))->GetComponent<ItemChallenge>();
    };
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(cell(n)->button->interactable(), n < 4) << "day " << n + 1;
        EXPECT_EQ(cell(n)->imgStar->GetNode()->ActiveSelf(), n == 0) << "day " << n + 1;
        EXPECT_EQ(cell(n)->txtId->GetText(), std::to_string(n + 1));
    }
    // Days 4 and 2 are both unfinished but differ in background; at this point day 4 is both today
    // and the selected day.
    EXPECT_EQ(cell(3)->imgBg->sprite, dialog->spDayStatus[2]);
    EXPECT_EQ(cell(1)->imgBg->sprite, dialog->spDayStatus[1]);
    EXPECT_TRUE(dialog->btnPlay->interactable());
    // Today's two won challenges show as won.
    engine::Node* progress = dialog->tfLevelInfo->Find("Progress");
    for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(progress->Children()[j]->GetComponent<engine::Image>()->sprite,
                  dialog->spProgress[j < 2 ? 1 : 0]);

    Tap(cell(0)->button->GetNode());
    EXPECT_EQ(dialog->nCurSelect, 0);
    EXPECT_EQ(TextAt(dialog->tfLevelInfo.Get(), "Image/Text"), "1");
    EXPECT_FALSE(dialog->btnPlay->interactable()) << "a complete day has nothing to play";
    Tap(cell(1)->button->GetNode());
    EXPECT_TRUE(dialog->btnPlay->interactable());
    // A day to come cannot be picked.
    Tap(cell(10)->button->GetNode());
    // The selection stays on day 2, index 1, from the tap before.
    EXPECT_EQ(dialog->nCurSelect, 1);

    // Playing day 2 picks its second challenge.
    Tap(dialog->btnPlay->GetNode());
    // Day 2 has status 1, one challenge won, so index 1 is next, and entry 1 of its levels {1, 2,
    // 3} is level 2.
    EXPECT_EQ(Global::nChallengeDaySelect(), 1);
    EXPECT_EQ(Global::nChallengeDifficulty(), 1);
    EXPECT_EQ(Global::nCurLevel(), 2);
}

}  // namespace
