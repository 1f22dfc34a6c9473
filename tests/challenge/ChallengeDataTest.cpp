#include <string>

#include "challenge/model/ChallengeData.h"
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

namespace {

using engine::DateTime;

const ChallengeSchedule kSchedule{{120, 120, 120}, 30};

ChallengeData Days(int day, std::vector<int> status, std::string time) {
    ChallengeData d;
    d.day = day;
    d.status = std::move(status);
    for (size_t i = 0; i < d.status.size(); ++i) d.level.push_back({int(i), int(i) + 1, int(i) + 2});
    d.time = std::move(time);
    return d;
}

std::vector<int> Repeat(int n, int value) {
    return std::vector<int>(static_cast<size_t>(n), value);
}

struct RefreshCase {
    const char* name;
    ChallengeData before;
    DateTime now;
    bool moves;
    int day;
    std::vector<int> status;
    std::string time;
};

// The daily refresh from the records a player can have, at the moment the game starts.
TEST_F(ChallengeDataTest, TheCalendarMovesOnAtMostOneDayPerCheckAndNeverBackwards) {
    const DateTime dec23 = DateTime::FromDate(2026, 12, 23).AddSeconds(15 * 3600);  // 15:00
    const RefreshCase cases[] = {
        {"a new player gets day 1 and the coming midnight",
         ChallengeData{},
         dec23,
         true,
         1,
         {0},
         "2026-12-24 00:00:00"},
        {"a second start on the same day does nothing",
         Days(1, {1}, "2026-12-24 00:00:00"),
         dec23.AddSeconds(3600),
         false,
         1,
         {1},
         "2026-12-24 00:00:00"},
        {"at midnight the next day begins",
         Days(1, {3}, "2026-12-24 00:00:00"),
         DateTime::FromDate(2026, 12, 24),
         true,
         2,
         {3, 0},
         "2026-12-25 00:00:00"},
        {"five days later the calendar moves on by one",
         Days(3, {3, 2, 0}, "2026-12-19 00:00:00"),
         dec23,
         true,
         4,
         {3, 2, 0, 0},
         "2026-12-24 00:00:00"},
        {"the 31st check-in day starts a new cycle with one day",
         Days(30, Repeat(30, 3), "2026-12-23 00:00:00"),
         dec23,
         true,
         1,
         {0},
         "2026-12-24 00:00:00"},
        {"the clock moved back a day adds nothing",
         Days(2, {3, 1}, "2026-12-24 00:00:00"),
         dec23.AddDays(-1),
         false,
         2,
         {3, 1},
         "2026-12-23 15:00:00"},
        {"the clock a year ahead adds one day only",
         Days(2, {3, 1}, "2026-12-24 00:00:00"),
         dec23.AddDays(365),
         true,
         3,
         {3, 1, 0},
         "2027-12-24 00:00:00"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeData data = c.before;
        const size_t levelsBefore = data.level.size();
        EXPECT_EQ(data.CheckRefresh(c.now, kSchedule), c.moves);
        EXPECT_EQ(data.day, c.day);
        EXPECT_EQ(data.status, c.status);
        EXPECT_EQ(data.time, c.time);
        ASSERT_EQ(data.level.size(), data.status.size());
        for (size_t d = 0; d < data.level.size(); ++d) {
            ASSERT_EQ(data.level[d].size(), 3u);
            // The days kept keep their levels; each new one draws inside its pools.
            if (d < levelsBefore && c.day > 1) EXPECT_EQ(data.level[d], c.before.level[d]);
            for (int lv : data.level[d]) EXPECT_TRUE(lv >= 0 && lv < 120);
        }
        // What the check left is what is saved.
        EXPECT_TRUE(Same(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), data) ||
                    !c.moves);
    }
}

// A refresh moment left far ahead by a clock that was wrong is brought back to a day from now,
// so the calendar waits a day at most instead of a year, and still gives nothing early.
TEST_F(ChallengeDataTest, AClockMovedBackAfterAYearAheadWaitsADayNotAYear) {
    const DateTime now = DateTime::FromDate(2026, 12, 23).AddSeconds(10 * 3600);
    ChallengeData data = Days(3, {3, 3, 1}, "2027-12-24 00:00:00");
    ClearLog();
    EXPECT_FALSE(data.CheckRefresh(now, kSchedule));
    EXPECT_TRUE(LogContains("ChallengePrefs"));
    EXPECT_EQ(data.time, "2026-12-24 10:00:00");
    EXPECT_FALSE(data.CheckRefresh(now.AddSeconds(86399), kSchedule));
    EXPECT_TRUE(data.CheckRefresh(now.AddSeconds(86400), kSchedule));
    EXPECT_EQ(data.day, 4);
}

TEST_F(ChallengeDataTest, EachDayOffersItsChallengesInOrderUntilItIsComplete) {
    ChallengeData data = Days(2, {0, 2}, "2026-12-24 00:00:00");
    data.level = {{7, 8, 9}, {17, 18, 19}};
    // Day 0 (never refreshed) is today as index 0; so is a day beyond the cycle.
    EXPECT_EQ(ChallengeData{}.TheSameDay(30), 0);
    EXPECT_EQ(data.TheSameDay(30), 1);
    EXPECT_EQ(Days(31, {}, "").TheSameDay(30), 0);

    ASSERT_TRUE(data.Next(1));
    EXPECT_EQ(data.Next(1)->difficulty, 2);
    EXPECT_EQ(data.Next(1)->level, 19);
    // Status 2: the last win completes the day and leaves nothing to play.
    EXPECT_FALSE(data.RecordWin(1));
    EXPECT_EQ(data.status[1], 3);
    EXPECT_FALSE(data.Next(1));
    EXPECT_FALSE(data.RecordWin(1));
    EXPECT_EQ(data.status[1], 3);
    const auto next = data.RecordWin(0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->difficulty, 1);
    EXPECT_EQ(next->level, 8);
    // Days not reached have nothing to play.
    EXPECT_FALSE(data.Next(2));
    EXPECT_FALSE(data.Next(-1));
    EXPECT_EQ(data.CompletedDays(), 1);
    EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}").status,
              (std::vector<int>{1, 3}));
}

struct RepairCase {
    const char* name;
    const char* saved;
    int day;
    std::vector<int> status;
};

// Saved records the game never writes are repaired to a playable calendar with a warning; a
// record as the game writes it is left as it is.
TEST_F(ChallengeDataTest, AMalformedCalendarIsRepairedToAPlayableOne) {
    const RepairCase cases[] = {
        {"lists shorter than the day", R"({"level":[[1,2,3]],"status":[2],"day":3})", 3, {2, 0, 0}},
        {"lists longer than the day", R"({"level":[[1,2,3],[4,5,6]],"status":[3,1],"day":1})", 1, {3}},
        {"a level outside its pool", R"({"level":[[1,500,3]],"status":[1],"day":1})", 1, {1}},
        {"a day missing a level", R"({"level":[[1,2]],"status":[1],"day":1})", 1, {1}},
        {"a status out of range", R"({"level":[[1,2,3],[1,2,3]],"status":[3,7],"day":2})", 2, {3, 0}},
        {"a day beyond the cycle", R"({"level":[],"status":[],"day":45})", 0, {}},
        {"a negative reward", R"({"level":[[1,2,3]],"status":[1],"day":1,"reward":-3})", 1, {1}},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        StorageMgr::SetString(Storage::ChallengePrefs, c.saved);
        ChallengeData data = StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
        ClearLog();
        EXPECT_TRUE(data.Repair(kSchedule));
        EXPECT_TRUE(LogContains("ChallengePrefs"));
        EXPECT_EQ(data.day, c.day);
        EXPECT_EQ(data.status, c.status);
        EXPECT_GE(data.reward, 0);
        ASSERT_EQ(data.level.size(), static_cast<size_t>(c.day));
        for (const auto& levels : data.level) {
            ASSERT_EQ(levels.size(), 3u);
            for (int lv : levels) EXPECT_TRUE(lv >= 0 && lv < 120);
        }
        // Playable: today's challenge, if any, is a level of its pool.
        if (data.day > 0)
            if (auto pick = data.Next(data.TheSameDay(30))) EXPECT_LT(pick->level, 120);
    }
    ChallengeData sound = Days(2, {3, 1}, "2026-12-24 00:00:00");
    ClearLog();
    EXPECT_FALSE(sound.Repair(kSchedule));
    EXPECT_FALSE(LogContains("ChallengePrefs"));
}

}  // namespace
