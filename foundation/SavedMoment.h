#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/DateTime.h"

// A saved moment from which something may happen again (the harvest is due, a daily event may
// go out again) is written as "now plus its duration", so it never lies further ahead than that
// duration. One that does was written by a clock that was wrong then (or the clock has been
// moved back since): it is brought back to now plus the duration and saved so, with a warning.
// A wrong clock therefore delays a feature by one duration at most instead of locking it, and a
// clock moved back grants nothing early: the moment stays at least a duration away.
// (Taking such a moment as "now" would hand the reward out again at every clock moved back.)
// Every feature that saves such a moment reads it through here.
class SavedMoment {
public:
    // `moment`, or now + `durationSeconds` (saved under `key`) when it lies further ahead.
    static engine::DateTime Bound(std::string_view key, const engine::DateTime& moment,
                                  int64_t durationSeconds, const engine::DateTime& now);
    // The same bound for a moment saved inside a larger record, which its owner saves: the
    // warning names `what`; nothing is written.
    static engine::DateTime Limit(std::string_view what, const engine::DateTime& moment,
                                  int64_t durationSeconds, const engine::DateTime& now);
    // The moment saved under `key`, bounded as above; nothing when it is absent or unreadable
    // (which is logged).
    static std::optional<engine::DateTime> Read(std::string_view key, int64_t durationSeconds,
                                                const engine::DateTime& now);

    // The calendar day saved under `key` on which something once a day was last used (time of
    // day zero). A day one ahead of `today` is kept: the clock was moved back a day, and the day
    // still counts as used today, so nothing is granted twice. A day further ahead was written
    // by a clock that was wrong then: it becomes `today`, saved so, with a warning, so the
    // feature is used up for today only instead of for the rest of that span. Nothing when
    // absent or unreadable (logged).
    static std::optional<engine::DateTime> ReadDay(std::string_view key, const engine::DateTime& today);

    SavedMoment() = delete;
};
