#include "economy/SignInMng.h"

#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "foundation/StorageMgr.h"
#include "startup/Global.h"
#include "tests/support/GameTest.h"

namespace {

class SignInMngTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Global::ltSignIn().clear();
        for (int d = 1; d <= 7; ++d)
            Global::ltSignIn().push_back({d, "Day " + std::to_string(d), "0|" + std::to_string(d * 10)});
        Global::ltSignIn()[2].reward = "2|1";
    }
    static engine::DateTime Day(int n) { return engine::DateTime(2026, 3, 1, 10, 0, 0).AddDays(n); }
};

// Each row: the days the player opens the game and claims what is due, then
// the day the dialog would open: whether a box is due, which one, and what its claim pays.
TEST_F(SignInMngTest, TheStreakDecidesTheBoxOfferedAndWhatItsClaimPays) {
    struct Case {
        const char* what;
        std::vector<int> claims;
        int today;
        bool due;
        int box;   // 0-based index of the box due (or the next one, when none is)
        int gold;  // what a plain claim pays in gold
    } cases[] = {
        {"first day", {}, 0, true, 0, 10},
        {"claimed today already", {0}, 0, false, 1, 0},
        {"the next day", {0}, 1, true, 1, 20},
        {"three days in a row, then the fourth", {0, 1, 2}, 3, true, 3, 40},
        {"a missed day starts the row again", {0, 1, 2}, 4, true, 0, 10},
        {"seven days in a row, then the eighth", {0, 1, 2, 3, 4, 5, 6}, 7, true, 6, 70},
        {"and the ninth", {0, 1, 2, 3, 4, 5, 6, 7}, 8, true, 6, 70},
        {"the clock moved back a day after a claim", {0, 1}, 0, false, 2, 0},
        // The year-ahead claim starts the row again; back on the real calendar it counts as
        // claimed that day, and the next day the row goes on.
        {"the clock a year ahead, then back", {0, 365}, 1, false, 1, 0},
        {"the clock a year ahead, back, and the next day", {0, 365, 1}, 2, true, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        SetUp();
        SignInMng& signIn = Global::pSignIn();
        for (int day : c.claims) {
            engine::Clock::SetFrozen(Day(day));
            if (signIn.Judge()) ASSERT_TRUE(signIn.Claim(1));
        }
        engine::Clock::SetFrozen(Day(c.today));
        const int gold = Global::pProp().money();
        const int hints = Global::pProp().PropNum(PropID::BallHint);
        EXPECT_EQ(signIn.Judge(), c.due);
        EXPECT_EQ(signIn.Num(), c.box);
        const auto paid = signIn.Claim(1);
        EXPECT_EQ(paid.has_value(), c.due);
        if (c.box == 2 && c.due) {
            EXPECT_EQ(Global::pProp().PropNum(PropID::BallHint), hints + 1) << "day 3 pays a ball hint";
        } else {
            EXPECT_EQ(Global::pProp().money(), gold + c.gold);
        }
        EXPECT_FALSE(signIn.Judge()) << "one claim a day";
        EXPECT_FALSE(signIn.Claim(1));
    }
}

// A doubled claim pays twice the box; the claim, the next box and the day are saved together.
TEST_F(SignInMngTest, ADoubledClaimPaysTwiceAndSavesTheStreakWithIt) {
    engine::Clock::SetFrozen(Day(0));
    SignInMng& signIn = Global::pSignIn();
    const int gold = Global::pProp().money();
    const auto paid = signIn.Claim(2);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->nAmount, 20);
    EXPECT_EQ(Global::pProp().money(), gold + 20);
    EXPECT_EQ(StorageMgr::GetInt(SignInMng::sNum), 1);
    EXPECT_EQ(StorageMgr::GetInt(SignInMng::sIsReceived), 1);
    EXPECT_EQ(StorageMgr::GetString(SignInMng::sTime), Day(0).Date().ToString());
}

// A day that cannot be read keeps the row going and makes today's reward due; a box whose
// reward cannot be read pays nothing and stays due.
TEST_F(SignInMngTest, UnreadableSavesAndRewardsNeitherLockNorPay) {
    engine::Clock::SetFrozen(Day(3));
    StorageMgr::SetString(SignInMng::sTime, "yesterday");
    StorageMgr::SetInt(SignInMng::sNum, 2);
    StorageMgr::SetInt(SignInMng::sIsReceived, 1);
    SignInMng& signIn = Global::pSignIn();
    EXPECT_TRUE(signIn.Judge());
    EXPECT_EQ(signIn.Num(), 2);

    Global::ltSignIn()[2].reward = "lots";
    const int gold = Global::pProp().money();
    EXPECT_FALSE(signIn.Claim(1));
    EXPECT_EQ(Global::pProp().money(), gold);
    EXPECT_TRUE(signIn.Judge());
    EXPECT_TRUE(LogContains("day 3 has the reward \"lots\""));

    StorageMgr::SetInt(SignInMng::sNum, 40);
    EXPECT_EQ(signIn.Num(), 6) << "a stored box beyond the row is its last";
}

}  // namespace
