#include <string>

#include "challenge/ChallengeData.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "tests/support/GameTest.h"

namespace {

using ChallengeDataTest = GameTest;

bool Same(const ChallengeData& a, const ChallengeData& b) {
    return a.level == b.level && a.status == b.status && a.day == b.day && a.time == b.time &&
           a.reward == b.reward;
}

TEST_F(ChallengeDataTest, TheCalendarRoundTripsAndMissingMembersKeepTheirDefaults) {
    const ChallengeData saved{{{3, 17, 40}, {5}}, {0, 2}, 1, "2026-12-23 08:00:00", 3};
    StorageMgr::SetObject(Storage::ChallengePrefs, saved);
    EXPECT_TRUE(Same(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), saved));
    StorageMgr::SetString(Storage::ChallengePrefs, R"({"day":4})");
    const ChallengeData read = StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
    EXPECT_EQ(read.day, 4);
    EXPECT_TRUE(read.level.empty());
    EXPECT_EQ(read.reward, 0);
}

// A number the game never writes (fractional, too large for an int) is a malformed saved
// value: it is not converted (that would be undefined) but read as a fresh calendar.
TEST_F(ChallengeDataTest, NumbersThatAreNotWholeOrDoNotFitFallBackToAFreshCalendar) {
    const char* cases[] = {
        R"({"level":[[30017538992788888888.89]],"day":2})",
        R"({"day":1.5})",
        R"({"day":4294967296})",
        R"({"reward":-2147483649})",
        R"({"status":[1,18446744073709551615]})",
        R"({"level":[3]})",
        R"({"time":7})",
        R"([1,2])",
    };
    for (const char* text : cases) {
        StorageMgr::SetString(Storage::ChallengePrefs, text);
        ClearLog();
        const ChallengeData read = StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
        EXPECT_TRUE(Same(read, ChallengeData{})) << text;
        EXPECT_TRUE(LogContains("ChallengePrefs")) << "a warning names the key: " << text;
    }
}

}  // namespace
