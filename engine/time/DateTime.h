#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date-time at one-second resolution. Arithmetic treats it as a plain
// calendar value (no time zone, no daylight-saving jumps), which is what the game's
// day-based rules compare.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static DateTime FromDate(int year, int month, int day) { return {year, month, day, 0, 0, 0}; }

    // Seconds since 1970-01-01 00:00:00 of the same calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);

    DateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    DateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
    // Midnight of the same day.
    DateTime Date() const { return FromDate(year, month, day); }
    // Whole days from the start of the epoch, for comparing days.
    int64_t DayNumber() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    // "YYYY-MM-DD HH:MM:SS": the text form of saved date-times and of the --clock flag.
    std::string ToString() const;
    // Accepts "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DD" (midnight). Rejects anything else,
    // including out-of-range fields, so a damaged saved value is noticed.
    static std::optional<DateTime> Parse(std::string_view text);

    bool IsValid() const;

    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ToSeconds() <=> b.ToSeconds(); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ToSeconds() == b.ToSeconds(); }
};

}  // namespace engine
