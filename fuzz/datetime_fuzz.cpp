// The saved date-time text. A text that parses must be a valid date-time that prints and
// parses back to itself, and the day arithmetic the game does on saved times (a day later,
// the cool-downs, whole days) must stay exact on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/time/DateTime.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameFields(const engine::DateTime& a, const engine::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::DateTime::Parse(FuzzEnvironment::Text(data, size));
    if (!parsed) return 0;
    const engine::DateTime t = *parsed;
    Check(t.IsValid());
    auto again = engine::DateTime::Parse(t.ToString());
    Check(again && SameFields(*again, t));
    Check(SameFields(engine::DateTime::FromSeconds(t.ToSeconds()), t));
    const engine::DateTime next = t.AddDays(1);
    Check(next.ToSeconds() - t.ToSeconds() == 86400);
    Check(next.DayNumber() == t.DayNumber() + 1);
    Check(next.DayOfWeek() == (t.DayOfWeek() + 1) % 7);
    Check(t.Date() <= t && t.AddSeconds(-1) < t);
    Check(t.Date().DayNumber() == t.DayNumber());
    return 0;
}
