/*
 * Reads saved date-times and pulls back those lying too far ahead. Read and ReadDay both parse the
 * stored text through ReadSaved; Read then passes the moment to Bound, which gets the limit from
 * Limit and stores a corrected value, while ReadDay compares whole days and stores its own
 * correction. Limit touches no storage, so a caller that keeps the moment in a record of its own
 * can use it directly.
 */
#include "foundation/SavedMoment.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/StorageMgr.h"

namespace {

// The moment saved under `key`; none when absent or unreadable (with a warning).
std::optional<engine::DateTime> ReadSaved(std::string_view key) {
    if (!StorageMgr::IsHave(key)) return std::nullopt;
    const std::string text = StorageMgr::GetString(key);
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed)
        engine::Log::Warning("StorageMgr: \"" + std::string(key) + "\" holds \"" + text +
                             "\", which is not a date-time");
    return parsed;
}

}  // namespace

engine::DateTime SavedMoment::Limit(std::string_view what, const engine::DateTime& moment,
                                    int64_t durationSeconds, const engine::DateTime& now) {
    const engine::DateTime latest = now.AddSeconds(durationSeconds);
    // A moment exactly at the limit stays. With now at 12:00 and 3600 s, 12:40 is kept and 15:00
    // becomes 13:00.
    if (!(moment > latest)) return moment;
    engine::Log::Warning("StorageMgr: \"" + std::string(what) + "\" holds " + moment.ToString() +
                         ", further ahead than its " + std::to_string(durationSeconds) +
                         " s from now (a clock that was wrong); it is now " + latest.ToString());
    return latest;
}

engine::DateTime SavedMoment::Bound(std::string_view key, const engine::DateTime& moment,
                                    int64_t durationSeconds, const engine::DateTime& now) {
    const engine::DateTime bounded = Limit(key, moment, durationSeconds, now);
    // Only a changed moment is written, so an ordinary read leaves storage as it was.
    if (!(bounded == moment)) StorageMgr::SetDateTime(key, bounded);
    return bounded;
}

std::optional<engine::DateTime> SavedMoment::Read(std::string_view key, int64_t durationSeconds,
                                                  const engine::DateTime& now) {
    const auto parsed = ReadSaved(key);
    if (!parsed) return std::nullopt;
    return Bound(key, *parsed, durationSeconds, now);
}

std::optional<engine::DateTime> SavedMoment::ReadDay(std::string_view key, const engine::DateTime& today) {
    const auto parsed = ReadSaved(key);
    if (!parsed) return std::nullopt;
    const engine::DateTime day = today.Date();
    const engine::DateTime saved = parsed->Date();
    // If today is day 100, a saved 99 or 101 is returned as it is and 102 becomes 100.
    if (saved.DayNumber() <= day.DayNumber() + 1) return saved;
    engine::Log::Warning("StorageMgr: \"" + std::string(key) + "\" holds " + saved.ToString() +
                         ", more than a day ahead (a clock that was wrong); it is now " + day.ToString());
    StorageMgr::SetDateTime(key, day);
    return day;
}
