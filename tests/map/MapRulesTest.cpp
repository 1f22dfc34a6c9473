// The map's state rules, case by case from the player's progress and the save.

#include "map/MapRules.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/DispatcherMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/MapHarvest.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

namespace {

// Sets progress straight in Global, asks MapRules for the resulting states and compares them with
// tables of cases, with no map screen built. Progress is `nMaxLevel`, the highest level passed, so
// the level to play is one above it. The helpers fill in single spots, and `MapsOfTwentyLevels`
// replaces the map summary where a rule needs to know where a map ends. Rows of a table run in
// order on the same save, so in the chest and announcement tests a row sees the marks that earlier
// rows stored. Events reach `events` only after `Listen()`.
class MapRulesTest : public GameTest {
protected:
    static LvSpot Level(int lv, LvType type = LvType::Ordinary) { return {lv, type, {0, 0}}; }
    static ChestSpot Chest(int unlock) { return {ChestType::Gold, unlock, "0,50", {0, 0}}; }
    // The one plot has the same level as the bed's first number, so bed and plot hang on the same
    // threshold.
    static FlowersSpot Bed(int shown, int grown) { return {1, {shown, grown}, {{shown, {0, 0}}}}; }

    // The "LvFunction" events heard, as (wasEvaluated, type).
    std::vector<std::pair<bool, LvType>> events;
    void Listen() {
        DispatcherMgr::On(MapRules::kLvFunctionEvent, this, "test", [this](bool wasEvaluated, LvType type) {
            events.emplace_back(wasEvaluated, type);
        });
    }
    // Rule 9 against a table of maps of 20 levels.
    static void MapsOfTwentyLevels(int count) {
        // The table is replaced, not extended, so the maps' last levels are exactly 20, 40, 60 and
        // so on up to `count`.
        Global::pMap().fOutputCfgs.clear();
        for (int id = 1; id <= count; ++id) Global::pMap().fOutputCfgs.push_back({id, 20 * id, {id}, 10});
    }
};

TEST_F(MapRulesTest, ANewPlayerPlaysLevelOneAndEverythingElseIsLocked) {
    Global::nMaxLevel() = 0;
    EXPECT_EQ(MapRules::NextLevel(), 1);
    EXPECT_EQ(MapRules::LvState(Level(1)), LvStatus::Underway);
    for (int lv : {2, 8, 300}) EXPECT_EQ(MapRules::LvState(Level(lv)), LvStatus::Lock) << lv;
    for (int shown : {1, 4, 13})
        EXPECT_EQ(MapRules::BedState(Bed(shown, shown + 5)), FlowerGroupStatus::Lock) << shown;
    EXPECT_EQ(MapRules::ChestState(Chest(5)), ChestStatus::Lock);
    EXPECT_FALSE(MapHarvest::IsOpen());
    EXPECT_FALSE(MapHarvest::IsReady());
    // A harvest that is not open counts down nothing: it is neither ready nor has time left.
    EXPECT_EQ(MapHarvest::SecondsLeft(), 0);
}

TEST_F(MapRulesTest, LevelSpotsArePassedToPlayOrLocked) {
    struct Case {
        int nMaxLevel, lv;
        // With 7 passed, levels 6 and 7 are cleared, 8 is the one to play and 9 is locked. The
        // last two rows show level 300 going from playable to cleared without needing a level 301.
        LvStatus expected;
    } cases[] = {
        {0, 1, LvStatus::Underway},      {7, 6, LvStatus::Clearance}, {7, 7, LvStatus::Clearance},
        {7, 8, LvStatus::Underway},      {7, 9, LvStatus::Lock},      {299, 300, LvStatus::Underway},
        {300, 300, LvStatus::Clearance},
    };
    for (const Case& c : cases) {
        Global::nMaxLevel() = c.nMaxLevel;
        EXPECT_EQ(MapRules::LvState(Level(c.lv)), c.expected) << "level " << c.lv << " after " << c.nMaxLevel;
    }
}

TEST_F(MapRulesTest, TheBedFiveToTenAndItsPlotOfLevelSevenGrowWithTheLevels) {
    // The bed appears once 5 levels are passed and is full grown once 9 are, when level 10 is the
    // one to play. Its plot turns to a seedling at its own level, 7.
    const FlowersSpot bed{2, {5, 10}, {{7, {0, 0}}}};
    const FlowerSpot& plot = bed.group[0];
    struct Case {
        int nMaxLevel;
        FlowerGroupStatus bed;
        // A ready harvest changes the plot only in a full grown bed, where Bud becomes Blooming.
        // In the earlier rows both columns are equal.
        FlowerStatus plot, plotWhileReady;
    } cases[] = {
        {0, FlowerGroupStatus::Lock, FlowerStatus::Lock, FlowerStatus::Lock},
        {4, FlowerGroupStatus::Lock, FlowerStatus::Lock, FlowerStatus::Lock},
        {5, FlowerGroupStatus::HalfUnlock, FlowerStatus::Unlock, FlowerStatus::Unlock},
        {6, FlowerGroupStatus::HalfUnlock, FlowerStatus::Unlock, FlowerStatus::Unlock},
        {7, FlowerGroupStatus::HalfUnlock, FlowerStatus::Seedling, FlowerStatus::Seedling},
        {8, FlowerGroupStatus::HalfUnlock, FlowerStatus::Seedling, FlowerStatus::Seedling},
        {9, FlowerGroupStatus::Unlock, FlowerStatus::Bud, FlowerStatus::Blooming},
        {40, FlowerGroupStatus::Unlock, FlowerStatus::Bud, FlowerStatus::Blooming},
    };
    for (const Case& c : cases) {
        Global::nMaxLevel() = c.nMaxLevel;
        // The plot's state is worked out from its bed's state, so the bed has to be evaluated
        // first.
        const FlowerGroupStatus state = MapRules::BedState(bed);
        EXPECT_EQ(state, c.bed) << c.nMaxLevel;
        EXPECT_EQ(MapRules::PlotState(plot, state, false), c.plot) << c.nMaxLevel;
        EXPECT_EQ(MapRules::PlotState(plot, state, true), c.plotWhileReady) << c.nMaxLevel;
    }
    // Planted by the unlock sequence only on the step from hidden to growing.
    EXPECT_FALSE(MapRules::IsUnlockCandidate(FlowerGroupStatus::Lock, bed, 5));
    // The last argument is the level to play, not the levels passed: 6 matches the row with 5
    // passed. At 5 the bed is still hidden, and at 10 it is already full grown, so neither counts
    // as the step to growing.
    EXPECT_TRUE(MapRules::IsUnlockCandidate(FlowerGroupStatus::Lock, bed, 6));
    EXPECT_FALSE(MapRules::IsUnlockCandidate(FlowerGroupStatus::HalfUnlock, bed, 6));
    EXPECT_FALSE(MapRules::IsUnlockCandidate(FlowerGroupStatus::Lock, bed, 10));
}

TEST_F(MapRulesTest, TheChestOfLevelTwelveOpensOnceAndStaysOpened) {
    // The second chest, one level higher, shows that opening the first leaves its neighbour alone.
    const ChestSpot chest = Chest(12), later = Chest(13);
    struct Step {
        int nMaxLevel;
        bool open;
        ChestStatus expected, later;
    } steps[] = {
        {0, false, ChestStatus::Lock, ChestStatus::Lock},
        {11, false, ChestStatus::Lock, ChestStatus::Lock},
        {12, false, ChestStatus::NotReceived, ChestStatus::Lock},
        {12, true, ChestStatus::Received, ChestStatus::Lock},
        {13, false, ChestStatus::Received, ChestStatus::NotReceived},
        {60, false, ChestStatus::Received, ChestStatus::NotReceived},
    };
    for (const Step& s : steps) {
        Global::nMaxLevel() = s.nMaxLevel;
        // The mark is made before the state is read, so the fourth row reads Received at the same
        // 12 levels at which the third read NotReceived. The later rows do not open it again and
        // rely on the stored mark.
        if (s.open) MapRules::MarkChestReceived(chest);
        EXPECT_EQ(MapRules::ChestState(chest), s.expected) << s.nMaxLevel;
        EXPECT_EQ(MapRules::ChestState(later), s.later) << s.nMaxLevel;
    }
    EXPECT_TRUE(StorageMgr::GetBool("Chest12"));
    // Chest 13 was waiting in the last two rows but was not opened, and waiting alone writes
    // nothing to the save.
    EXPECT_FALSE(StorageMgr::IsHave("Chest13"));
}

TEST_F(MapRulesTest, ChestRewardsAreReadByTheirType) {
    struct Case {
        ChestType type;
        std::string reward;
        // Gold is the second field of the comma list, so "7,120,3" gives 120 and "50" gives
        // nothing. A theme is the whole number, and a reward is empty when asked for as the wrong
        // type.
        std::optional<int> theme, gold;
    } cases[] = {
        {ChestType::Gold, "0,50", std::nullopt, 50},
        {ChestType::Gold, "7,120,3", std::nullopt, 120},
        {ChestType::Gold, "50", std::nullopt, std::nullopt},
        {ChestType::Theme, "4", 4, std::nullopt},
        {ChestType::Theme, "", std::nullopt, std::nullopt},
        {ChestType::None, "0,50", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ChestSpot chest{c.type, 5, c.reward, {0, 0}};
        EXPECT_EQ(MapRules::ChestTheme(chest), c.theme) << c.reward;
        EXPECT_EQ(MapRules::ChestGold(chest), c.gold) << c.reward;
    }
}

TEST_F(MapRulesTest, AnOutputTimeLevelAnnouncesItsFunctionOnceEvenWhenReplayed) {
    Listen();
    const LvSpot harvest = Level(8, LvType::OutputTime), plain = Level(9);
    // The key joins the level and the number of its type, here 1 for OutputTime; an ordinary level
    // would use 0.
    EXPECT_EQ(MapRules::LvFunctionKey(harvest), "LvFunction_8_1");
    EXPECT_TRUE(MapRules::ShowsUnlockBadge(harvest));
    EXPECT_FALSE(MapRules::ShowsUnlockBadge(plain));

    struct Step {
        const char* what;
        int nMaxLevel;
        const LvSpot& spot;
        // Handed on in the event; it does not decide whether the announcement is made.
        bool wasEvaluated;
        bool announced;
    } steps[] = {
        {"still to play", 7, harvest, true, false},
        {"passed", 8, harvest, true, true},
        {"replayed and passed again", 8, harvest, true, false},
        {"seen again on a later map visit", 20, harvest, false, false},
        {"an ordinary level passed", 9, plain, true, false},
    };
    for (const Step& s : steps) {
        Global::nMaxLevel() = s.nMaxLevel;
        const LvStatus state = MapRules::LvState(s.spot);
        // It takes an OutputTime level that is cleared and has no stored mark. The second row
        // meets all three and stores the mark, which silences the two rows after it.
        EXPECT_EQ(MapRules::AnnounceLvFunction(s.spot, state, s.wasEvaluated), s.announced) << s.what;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(true, LvType::OutputTime));
    EXPECT_TRUE(StorageMgr::GetBool("LvFunction_8_1"));
    EXPECT_FALSE(MapRules::ShowsUnlockBadge(harvest));
    EXPECT_FALSE(StorageMgr::IsHave("LvFunction_9_0"));
}

TEST_F(MapRulesTest, AnOutputTimeLevelFoundPassedWhileTheMapIsBuiltSaysSo) {
    Listen();
    Global::nMaxLevel() = 30;
    // The state is passed in, not looked up, and a false `wasEvaluated` still announces.
    EXPECT_TRUE(MapRules::AnnounceLvFunction(Level(28, LvType::OutputTime), LvStatus::Clearance, false));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(false, LvType::OutputTime));
}

TEST_F(MapRulesTest, OnlyACompleteHighestMapLetsThePlayerMoveUp) {
    MapsOfTwentyLevels(3);
    struct Case {
        int nMaxMapId, nMaxLevel, target;
        bool complete, raised;
    } cases[] = {
        {1, 19, 2, false, false},                            // level 20 still to play
        {1, 20, 2, true, true},   {2, 20, 1, false, false},  // a lower map never lowers the highest
        {2, 39, 3, false, false}, {2, 40, 3, true, true},   {3, 60, 3, true, false},  // already there
    };
    for (const Case& c : cases) {
        Global::nMaxMapId() = c.nMaxMapId;
        // The save is set along with Global because both are checked below, and an earlier raise
        // would otherwise still be in it.
        StorageMgr::SetInt(Storage::MaxMapId, c.nMaxMapId);
        Global::nMaxLevel() = c.nMaxLevel;
        // Only the highest map was set, so this value follows it through the summary: map 2 gives
        // 40.
        EXPECT_EQ(static_cast<int>(Global::nCurMapMaxLv), 20 * c.nMaxMapId);
        EXPECT_EQ(MapRules::IsMaxMapComplete(), c.complete) << c.nMaxMapId << " after " << c.nMaxLevel;
        // A raise needs a complete highest map and a target above it: from map 2, target 1 fails
        // on both counts and target 3 works only once level 40 is passed.
        EXPECT_EQ(MapRules::RaiseMaxMap(c.target), c.raised) << c.nMaxMapId << " to " << c.target;
        const int expected = c.raised ? c.target : c.nMaxMapId;
        EXPECT_EQ(Global::nMaxMapId(), expected);
        EXPECT_EQ(StorageMgr::GetInt(Storage::MaxMapId), expected);
    }
}

TEST_F(MapRulesTest, AMapWithoutItsSummaryNeverEnds) {
    MapsOfTwentyLevels(2);
    Global::nMaxMapId() = 3;
    Global::nMaxLevel() = 100;
    // Map 3 has no row in a table of two. Its end is then the largest int, so no count of passed
    // levels completes it and the raise to map 4 is refused.
    EXPECT_EQ(static_cast<int>(Global::nCurMapMaxLv), std::numeric_limits<int>::max());
    EXPECT_FALSE(MapRules::IsMaxMapComplete());
    EXPECT_FALSE(MapRules::RaiseMaxMap(4));
}

}  // namespace
