/*
 * Turns calendar fields into a count of days or seconds from 1970-01-01 and back, so that date
 * arithmetic works on a single integer. The conversions check no ranges; Parse does, through
 * IsValid, before it returns a value.
 */
#include "engine/time/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

// Days from civil (proleptic Gregorian) after H. Hinnant's public-domain algorithm.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2024-02-29 becomes year 2023 with doy 365.
    y -= m <= 2;
    // Rounds down for negative years; plain division would put year -1 in era 0, and the unsigned
    // yoe would wrap.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come out before the division, so the last day of a leap year stays in it: doe 1460
    // gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // Division truncates towards zero, so an inexact negative quotient is lowered by one: -1 over
    // 86400 gives -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t DateTime::ToSeconds() const {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    DateTime dt;
    int64_t days = FloorDiv(seconds, 86400);
    // Because days is floored, rest stays within 0..86399 before 1970 too: -1 second is day -1
    // with rest 86399, or 23:59:59.
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>((rest % 3600) / 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int DateTime::DayOfWeek() const {
    int64_t z = DayNumber();  // 1970-01-01 was a Thursday
    // The remainder can be negative, so 7 is added first: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    return static_cast<int>(((z % 7) + 7 + 4) % 7);
}

bool DateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // Needs the month check above, since DaysInMonth indexes its table with the month.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    auto digits = [&](size_t pos, size_t count, int& out) {
        if (pos + count > text.size()) return false;
        int v = 0;
        for (size_t i = pos; i < pos + count; ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    DateTime dt;
    // Must precede the field checks, which read the separators by index without a bounds test.
    if (!(text.size() == 10 || text.size() == 19)) return std::nullopt;
    if (!digits(0, 4, dt.year) || text[4] != '-' || !digits(5, 2, dt.month) || text[7] != '-' ||
        !digits(8, 2, dt.day))
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != ' ' || !digits(11, 2, dt.hour) || text[13] != ':' || !digits(14, 2, dt.minute) ||
            text[16] != ':' || !digits(17, 2, dt.second))
            return std::nullopt;
    }
    if (!dt.IsValid()) return std::nullopt;
    return dt;
}

}  // namespace engine
