/*
 * Checks calendar arithmetic and text, the wall clock, scaled game time and the seeded random
 * generator. The calendar tests work on plain values. The clock and time tests set engine-wide
 * state through static calls, step frames with the fixture's advance helpers, then read the state
 * back.
 */
#include <optional>

#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::DateTime;

namespace {

class TimeAndClockTest : public EngineTest {};

TEST_F(TimeAndClockTest, DateTimeTextRoundTripsToTheSecond) {
    // The dates sit on edges: the last second of a day, a leap day, and 1 March 2100, where the
    // century year has no 29 February.
    const DateTime cases[] = {
        {2026, 12, 23, 23, 59, 59},
        {2024, 2, 29, 0, 0, 0},
        {1999, 1, 1, 12, 0, 1},
        {2100, 3, 1, 6, 7, 8},
    };
    for (auto& dt : cases) {
        auto parsed = DateTime::Parse(dt.ToString());
        ASSERT_TRUE(parsed) << dt.ToString();
        EXPECT_EQ(parsed->ToString(), dt.ToString());
        EXPECT_EQ(*parsed, dt);
        EXPECT_EQ(DateTime::FromSeconds(dt.ToSeconds()).ToString(), dt.ToString());
    }
}

TEST_F(TimeAndClockTest, DateTimeParseRejectsDamagedText) {
    const char* bad[] = {"",
                         "2026-13-01 00:00:00",
                         "2026-02-30",
                         "2026-01-01 24:00:00",
                         "2026-01-01T10:00:00",
                         "2026-1-1",
                         "yesterday",
                         "2026-01-01 10:00",
                         "2026-01-01 10:00:00 extra"};
    for (auto* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
    // A bare date is accepted and means midnight, though a time lacking its seconds is refused
    // above.
    auto dateOnly = DateTime::Parse("2026-05-04");
    ASSERT_TRUE(dateOnly);
    EXPECT_EQ(dateOnly->ToString(), "2026-05-04 00:00:00");
}

TEST_F(TimeAndClockTest, CalendarArithmeticCrossesMonthsYearsAndLeapDays) {
    DateTime t{2024, 2, 28, 23, 0, 0};
    EXPECT_EQ(t.AddSeconds(3600).ToString(), "2024-02-29 00:00:00");
    // Two days from 28 February pass through the 29th because 2024 is a leap year; the time of day
    // is kept.
    EXPECT_EQ(t.AddDays(2).ToString(), "2024-03-01 23:00:00");
    EXPECT_EQ(DateTime({2026, 12, 31, 23, 59, 59}).AddSeconds(1).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(DateTime({2026, 12, 23, 10, 0, 0}).DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(t.Date().ToString(), "2024-02-28 00:00:00");
    // One second apart, yet the day numbers differ by one, since the time of day does not count.
    EXPECT_EQ(DateTime({2026, 1, 2, 0, 0, 0}).DayNumber() - DateTime({2026, 1, 1, 23, 59, 59}).DayNumber(),
              1);
}

TEST_F(TimeAndClockTest, FakeClockMovesWithUnscaledGameTime) {
    engine::Clock::SetFake({2026, 1, 1, 10, 0, 0});
    engine::Time::SetTimeScale(0);  // paused game time does not stop the wall clock
    Advance(90);
    EXPECT_EQ(engine::Clock::Now().ToString(), "2026-01-01 10:01:30");
    engine::Clock::SetFrozen({2026, 1, 1, 10, 0, 0});
    Advance(5);
    EXPECT_EQ(engine::Clock::Now().ToString(), "2026-01-01 10:00:00");
}

TEST_F(TimeAndClockTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
    engine::Time::SetTimeScale(0.25f);
    // Sixty frames make one unscaled second, so at scale 0.25 game time gains a quarter second.
    AdvanceFrames(60);
    EXPECT_NEAR(engine::Time::GameTime(), 0.25, 1e-5);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(engine::Time::DeltaTime(), 0.25f / 60, 1e-7);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
}

TEST_F(TimeAndClockTest, SeededRandomRepeatsAndStaysInRange) {
    auto draw = [] {
        std::vector<int> v;
        // The upper bound is exclusive, so the draws run from -3 to 3.
        for (int i = 0; i < 200; ++i) v.push_back(engine::Random::Range(-3, 4));
        return v;
    };
    engine::Random::Seed(7);
    auto first = draw();
    // Seeding again must restart the stream, or the second draw would continue after the first 200
    // values.
    engine::Random::Seed(7);
    EXPECT_EQ(draw(), first);
    for (int v : first) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range yields its lower end";
    for (int i = 0; i < 1000; ++i) {
        double d = engine::Random::Value();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
