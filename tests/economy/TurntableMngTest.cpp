#include "economy/TurntableMng.h"

#include <array>
#include <string>

#include "engine/time/Clock.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

namespace {

class TurntableMngTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Global::pConfigurer().nTurntableCondition = 6;
        Global::pConfigurer().nTurntableAdCooolingTime = 600;
        Global::nMaxLevel() = 6;
        Global::ltTurntable() = {
            {1, "prop0", "0|20", 26}, {2, "prop1", "1|1", 10}, {3, "prop0", "1|2,0|50", 22}};
    }
    static void At(const engine::DateTime& t) { engine::Clock::SetFrozen(t); }
    static TurntableMng& Wheel() { return Global::pTurntable(); }
};

// The weighted draw: each sector wins weight / total of the draws, a weight of 0 never.
TEST_F(TurntableMngTest, TheDrawPicksEachSectorByItsWeight) {
    const std::vector<TurntableData> sectors = {{1, "", "0|1", 10}, {2, "", "0|1", 0}, {3, "", "0|1", 30}};
    std::array<int, 3> wins{};
    for (int r = 0; r < 40; ++r) ++wins[TurntableMng::PickByWeight(sectors, r)];
    EXPECT_EQ(wins, (std::array<int, 3>{10, 0, 30}));
    EXPECT_EQ(TurntableMng::PickByWeight(sectors, 9), 0);
    EXPECT_EQ(TurntableMng::PickByWeight(sectors, 10), 2);
    EXPECT_EQ(TurntableMng::PickByWeight({{1, "", "0|1", 0}}, 0), -1) << "nothing to draw";

    Global::ltTurntable() = sectors;
    std::array<int, 3> drawn{};
    for (int i = 0; i < 4000; ++i) ++drawn[Wheel().DrawIndex()];
    EXPECT_EQ(drawn[1], 0);
    EXPECT_NEAR(drawn[0], 1000, 120);
    EXPECT_NEAR(drawn[2], 3000, 120);
}

// The free spin from the map: once per calendar day, back at midnight; a clock moved back
// never gives it twice; a day far ahead (a clock that was wrong) counts as today only.
TEST_F(TurntableMngTest, TheFreeSpinComesOncePerCalendarDay) {
    At({2026, 3, 14, 23, 59, 0});
    EXPECT_TRUE(Wheel().Judge(true)) << "never used";
    Wheel().Use(true);
    EXPECT_FALSE(Wheel().Judge(true));
    At({2026, 3, 14, 23, 59, 59});
    EXPECT_FALSE(Wheel().Judge(true));
    At({2026, 3, 15, 0, 0, 0});
    EXPECT_TRUE(Wheel().Judge(true)) << "the next day";
    Wheel().Use(true);
    At({2026, 3, 14, 12, 0, 0});
    EXPECT_FALSE(Wheel().Judge(true)) << "the clock moved back a day gives no second spin";
    At({2026, 3, 15, 18, 0, 0});
    EXPECT_FALSE(Wheel().Judge(true)) << "and back to the day of the spin: still used";

    StorageMgr::SetDateTime(TurntableMng::tFreeTime, {2027, 3, 15, 0, 0, 0});
    EXPECT_FALSE(Wheel().Judge(true)) << "a day a year ahead counts as used today";
    EXPECT_EQ(StorageMgr::GetString(TurntableMng::tFreeTime),
              engine::DateTime(2026, 3, 15, 0, 0, 0).ToString());
    At({2026, 3, 16, 8, 0, 0});
    EXPECT_TRUE(Wheel().Judge(true)) << "and the next day it is back";

    Global::nMaxLevel() = 5;
    EXPECT_FALSE(Wheel().Judge(true)) << "below the wheel's level";
    EXPECT_FALSE(Wheel().Judge(false));
}

// The video spin from a level: after its cool-down; a clock moved back does not shorten it.
TEST_F(TurntableMngTest, TheVideoSpinWaitsForItsCoolDown) {
    At({2026, 3, 14, 10, 0, 0});
    EXPECT_TRUE(Wheel().Judge(false));
    Wheel().Use(false);
    At({2026, 3, 14, 10, 9, 59});
    EXPECT_FALSE(Wheel().Judge(false));
    At({2026, 3, 14, 10, 10, 0});
    EXPECT_TRUE(Wheel().Judge(false));
    EXPECT_TRUE(Wheel().Judge(true)) << "the free spin is its own";

    Wheel().Use(false);
    At({2026, 3, 13, 10, 10, 0});
    EXPECT_FALSE(Wheel().Judge(false)) << "the clock moved back a day";
    At({2026, 3, 13, 10, 19, 59});
    EXPECT_FALSE(Wheel().Judge(false)) << "still a whole cool-down from the moved clock";
    At({2026, 3, 13, 10, 20, 0});
    EXPECT_TRUE(Wheel().Judge(false));
}

// A stopped spin pays the sector's first good once and records the spin in the same save
// transaction; a reward that cannot be read pays nothing and leaves the spin unused.
TEST_F(TurntableMngTest, AStoppedSpinPaysItsFirstGoodAndRecordsTheSpinTogether) {
    At({2026, 3, 14, 10, 0, 0});
    const int gold = Global::pProp().money();
    auto paid = Wheel().PaySpin(true, 0);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->id, PropID::Money);
    EXPECT_EQ(paid->before, gold);
    EXPECT_EQ(Global::pProp().money(), gold + 20);
    EXPECT_FALSE(Wheel().Judge(true));

    const int hints = Global::pProp().PropNum(PropID::WordHint);
    paid = Wheel().PaySpin(false, 2);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->id, PropID::WordHint) << "only the first good of \"1|2,0|50\"";
    EXPECT_EQ(Global::pProp().PropNum(PropID::WordHint), hints + 2);
    EXPECT_EQ(Global::pProp().money(), gold + 20);
    EXPECT_FALSE(Wheel().Judge(false));

    RestartProcess();
    SetUp();
    At({2026, 3, 14, 10, 0, 0});
    Global::ltTurntable()[0].reward = "gold";
    EXPECT_FALSE(Global::pTurntable().PaySpin(true, 0));
    EXPECT_FALSE(Global::pTurntable().PaySpin(true, 7));
    EXPECT_TRUE(Global::pTurntable().Judge(true)) << "nothing paid, nothing used";
    EXPECT_TRUE(LogContains("sector 1 has the reward \"gold\""));
}

}  // namespace
