// The harvest clock ("OutputTime") and what one harvest yields.

#include "map/MapHarvest.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

namespace {

class MapHarvestTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Clock::SetFrozen(kStartTime);
    }
    static void At(int64_t secondsFromStart) {
        engine::Clock::SetFrozen(kStartTime.AddSeconds(secondsFromStart));
    }
};

TEST_F(MapHarvestTest, TheHarvestIsReadyFromItsSavedMomentOn) {
    struct Case {
        const char* what;
        std::optional<std::string> saved;
        bool ready;
    } cases[] = {
        {"never opened", std::nullopt, false},
        {"due this very second", kStartTime.ToString(), true},
        {"due a second ago", kStartTime.AddSeconds(-1).ToString(), true},
        {"due in a second", kStartTime.AddSeconds(1).ToString(), false},
        {"an unreadable moment", "soon", false},
    };
    for (const Case& c : cases) {
        RestartProcess();
        Global::pConfigurer().nOutputCoolingTime = 240;
        engine::Clock::SetFrozen(kStartTime);
        if (c.saved) StorageMgr::SetString(Storage::OutputTime, *c.saved);
        EXPECT_EQ(MapsMgr::JudgeHarvest(), c.ready) << c.what;
        EXPECT_EQ(MapHarvest::IsReady(), c.ready) << c.what;
        EXPECT_EQ(MapHarvest::IsOpen(), c.saved.has_value()) << c.what;
    }
}

TEST_F(MapHarvestTest, PassingAnOutputTimeLevelOpensItAtOnceAndAHarvestStartsTheCoolDown) {
    Global::pConfigurer().nOutputCoolingTime = 240;
    MapHarvest::OpenNow();
    EXPECT_TRUE(MapHarvest::IsReady());
    EXPECT_EQ(MapHarvest::SecondsLeft(), 0);

    At(60);
    MapHarvest::StartCooldown();
    EXPECT_EQ(MapHarvest::ReadyAt(), kStartTime.AddSeconds(60 + 4 * 3600));
    EXPECT_FALSE(MapHarvest::IsReady());
    EXPECT_EQ(MapHarvest::SecondsLeft(), 4 * 3600);
    At(60 + 4 * 3600 - 1);
    EXPECT_FALSE(MapHarvest::IsReady());
    EXPECT_EQ(MapHarvest::SecondsLeft(), 1);
    At(60 + 4 * 3600);
    EXPECT_TRUE(MapHarvest::IsReady());
    // Passing another OutputTime level during a cool-down makes the harvest ready again.
    At(100);
    MapHarvest::StartCooldown();
    MapHarvest::OpenNow();
    EXPECT_TRUE(MapHarvest::IsReady());
}

// One harvest under a clock 400 days ahead: on the right clock the harvest is due within one
// cool-down (not in 400 days), and moving the clock back never makes it due early.
TEST_F(MapHarvestTest, AHarvestMomentAClockLeftFarAheadIsDueWithinOneCoolDown) {
    constexpr int64_t kCoolDown = 4 * 3600;
    struct Step {
        const char* what;
        int64_t at;  // seconds from the start
        bool harvest;
        int64_t secondsLeft;
        bool warns;
    } steps[] = {
        {"a harvest with the clock 400 days ahead", 400 * 86400, true, kCoolDown, false},
        {"the right clock again", 60, false, kCoolDown, true},
        {"an hour later", 3660, false, kCoolDown - 3600, false},
        {"the clock moved back a day", 3660 - 86400, false, kCoolDown, true},
        {"a cool-down after that", 3660 - 86400 + kCoolDown, false, 0, false},
    };
    Global::pConfigurer().nOutputCoolingTime = 240;
    MapHarvest::OpenNow();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ClearLog();
        At(s.at);
        if (s.harvest) MapHarvest::StartCooldown();
        EXPECT_EQ(MapHarvest::SecondsLeft(), s.secondsLeft);
        EXPECT_EQ(MapHarvest::IsReady(), s.secondsLeft == 0);
        EXPECT_EQ(LogContains("\"OutputTime\" holds"), s.warns) << ::testing::PrintToString(LogLines());
    }
}

TEST_F(MapHarvestTest, ACoolDownOfAFractionOfAMinuteIsKeptToTheSecond) {
    Global::pConfigurer().nOutputCoolingTime = 0.75;
    MapHarvest::StartCooldown();
    EXPECT_EQ(MapHarvest::SecondsLeft(), 45);
}

// Map 3 shown, map 5 the highest reached, six maps in all. Outputs are powers of two so any map
// counted wrongly shows in the sum.
class MapYieldTest : public MapHarvestTest {
protected:
    void SetUp() override {
        MapHarvestTest::SetUp();
        Global::pMap().fCfgs = {{1, "Flower1", "0", 7}, {2, "Flower2", "0", 1000}, {3, "Flower3", "0", 3000}};
        Global::pMap().fOutputCfgs.clear();
        for (int id = 1; id <= 6; ++id)
            Global::pMap().fOutputCfgs.push_back({id, 20 * id, {id, id + 10}, 1 << id});
        Global::nCurMapId() = 3;
        Global::nMaxMapId() = 5;
        // Bed 0 grown; bed 1 still growing; bed 2, grown too, is of the same kind as bed 0 and
        // joins it; bed 3 has no plot in the order, so it is never shown.
        shown.flowers = {{1, {41, 45}, {{41, {0, 0}}}},
                         {2, {44, 50}, {{44, {0, 0}}}},
                         {1, {40, 42}, {{40, {0, 0}}}},
                         {3, {41, 43}, {{41, {0, 0}}}}};
        shown.order = {2, 0, 0, 2, 1, 0, 2, 2, 0};
    }
    MapSpots shown;
};

TEST_F(MapYieldTest, TheMapsBelowAndAboveCountInFullAndTheShownMapByItsGrownBeds) {
    std::vector<int> dIds{99}, uIds{99};
    int dOutput = -1, uOutput = -1;
    Global::pMap().GetDownUpMapsFlowersIdAndOutput(dIds, uIds, dOutput, uOutput);
    EXPECT_EQ(dIds, (std::vector<int>{1, 11, 2, 12}));
    EXPECT_EQ(uIds, (std::vector<int>{4, 14, 5, 15}));
    EXPECT_EQ(dOutput, 2 + 4);
    EXPECT_EQ(uOutput, 16 + 32);

    const int next = 46;  // levels up to 45 passed
    EXPECT_EQ(MapHarvest::ShownMapYield(shown, next), 7);
    EXPECT_EQ(MapHarvest::Yield(shown, next), 2 + 4 + 16 + 32 + 7);
    Global::nMaxLevel() = 45;
    EXPECT_EQ(MapHarvest::Yield(shown), 2 + 4 + 16 + 32 + 7);
    // Once bed 1 is grown too.
    EXPECT_EQ(MapHarvest::Yield(shown, 50), 2 + 4 + 16 + 32 + 7 + 1000);
}

TEST_F(MapYieldTest, OnTheFirstMapAloneOnlyItsOwnBedsCount) {
    Global::nCurMapId() = 1;
    Global::nMaxMapId() = 1;
    std::vector<int> dIds, uIds;
    int dOutput = 0, uOutput = 0;
    Global::pMap().GetDownUpMapsFlowersIdAndOutput(dIds, uIds, dOutput, uOutput);
    EXPECT_TRUE(dIds.empty());
    EXPECT_TRUE(uIds.empty());
    EXPECT_EQ(dOutput + uOutput, 0);
    EXPECT_EQ(MapHarvest::Yield(shown, 46), 7);
}

}  // namespace
