/*
 * Runs SavedMoment::Read on a table of stored texts with a fixed now and a duration of one day.
 * Each row checks three results together: the moment returned, whether the warning was logged, and
 * the text left in StorageMgr.
 */
#include "foundation/SavedMoment.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/StorageMgr.h"
#include "tests/support/GameTest.h"

namespace {

class SavedMomentTest : public GameTest {};

// A saved moment is kept while it lies at most its duration ahead; further ahead it becomes now
// plus the duration, saved so, with a warning. Absent or unreadable: nothing.
TEST_F(SavedMomentTest, AMomentFurtherAheadThanItsDurationBecomesNowPlusTheDuration) {
    constexpr int64_t kDay = 86400;
    const engine::DateTime now = kStartTime;
    struct Case {
        const char* what;
        std::optional<std::string> saved;
        std::optional<engine::DateTime> reads;
        // True only for rows beyond the limit: now plus 86400 s is kept, while 86401 s is cut back
        // to 86400 s.
        bool rewritten;
    } cases[] = {
        {"absent", std::nullopt, std::nullopt, false},
        {"unreadable", "soon", std::nullopt, false},
        {"in the past", now.AddDays(-3).ToString(), now.AddDays(-3), false},
        {"exactly a duration ahead", now.AddSeconds(kDay).ToString(), now.AddSeconds(kDay), false},
        {"a second more", now.AddSeconds(kDay + 1).ToString(), now.AddSeconds(kDay), true},
        {"400 days ahead", now.AddDays(400).ToString(), now.AddSeconds(kDay), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        // The warning check searches the log, so a line left by an earlier row would make a later
        // row look rewritten.
        ClearLog();
        if (c.saved) StorageMgr::SetString("Moment", *c.saved);
        EXPECT_EQ(SavedMoment::Read("Moment", kDay, now), c.reads);
        EXPECT_EQ(LogContains("further ahead than its 86400 s"), c.rewritten);
        // The corrected moment must reach the store as well as the caller. The absent row skips
        // both text checks, having nothing to compare.
        if (c.rewritten) EXPECT_EQ(StorageMgr::GetString("Moment"), now.AddSeconds(kDay).ToString());
        if (c.saved && !c.rewritten) EXPECT_EQ(StorageMgr::GetString("Moment"), *c.saved) << "left as it was";
    }
}

}  // namespace
