/*
 * Passes typed reads and writes on to PlayerPrefs and deals with stored values that do not fit the
 * type asked for. Counts and date-times are checked as they are read, and a misfit is answered
 * with the caller's default while the store keeps what it held. The two reporting functions at the
 * end word the log messages for the object templates. Install gives a context the record that
 * GetCount consults before it warns.
 */
#include "foundation/StorageMgr.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

// Key and rejected number are kept as a pair: a key holding -5 warns once, and warns again if it
// later holds -6.
struct StorageMgr::WarnedCounts {
    std::set<std::pair<std::string, int>, std::less<>> seen;
};

void StorageMgr::Install(engine::Context& context) {
    context.Install<WarnedCounts>();
}

int StorageMgr::GetInt(std::string_view key, int value) {
    return PlayerPrefs::GetInt(key, value);
}
void StorageMgr::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}

float StorageMgr::GetFloat(std::string_view key, float value) {
    return PlayerPrefs::GetFloat(key, value);
}
void StorageMgr::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
}

// The default takes the same 1 or 0 form as a stored value, so an absent key gives back exactly
// `b`.
bool StorageMgr::GetBool(std::string_view key, bool b) {
    return PlayerPrefs::GetInt(key, b ? 1 : 0) == 1;
}
void StorageMgr::SetBool(std::string_view key, bool b) {
    PlayerPrefs::SetInt(key, b ? 1 : 0);
}

std::string StorageMgr::GetString(std::string_view key, std::string_view value) {
    return PlayerPrefs::GetString(key, value);
}
void StorageMgr::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
}

bool StorageMgr::IsHave(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

int StorageMgr::GetCount(std::string_view key, int value, int limit) {
    // An absent key yields `value` here, so a default outside 0 .. `limit` also takes the warning
    // path, and is still returned.
    const int stored = PlayerPrefs::GetInt(key, value);
    if (stored >= 0 && stored <= limit) return stored;
    WarnedCounts* warned =
        engine::Context::Exists() ? engine::Context::Current().Find<WarnedCounts>() : nullptr;
    // emplace reports true only for a pair not seen before, so the test both records the warning
    // and decides whether to log it.
    if (!warned || warned->seen.emplace(std::string(key), stored).second)
        engine::Log::Warning("StorageMgr: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                             ", not a count from 0 to " + std::to_string(limit) + "; reading " +
                             std::to_string(value));
    return value;
}

// Only computes the new count; storing it is left to the caller.
int StorageMgr::AddCount(std::string_view key, int current, int delta, int limit) {
    // Added in 64 bits: 2147483647 + 1 becomes 2147483648, which the range test can catch, where
    // an int sum would overflow.
    const int64_t sum = static_cast<int64_t>(current) + delta;
    if (sum >= 0 && sum <= limit) return static_cast<int>(sum);
    const int held = sum < 0 ? 0 : limit;
    // The sign is written as the operator and the amount without it, e.g. "3 - 5" for a delta of
    // -5. Widening before negating covers the smallest int too.
    engine::Log::Warning("StorageMgr: \"" + std::string(key) + "\" would " +
                         (sum < 0 ? std::string("go below 0") : "pass " + std::to_string(limit)) + " (" +
                         std::to_string(current) + (delta < 0 ? " - " : " + ") +
                         std::to_string(delta < 0 ? -static_cast<int64_t>(delta) : delta) +
                         "); it stays at " + std::to_string(held));
    return held;
}

engine::DateTime StorageMgr::GetDateTime(std::string_view key, const engine::DateTime& value) {
    // Tested first so that an absent key stays silent and only unparsable text warns.
    if (!PlayerPrefs::HasKey(key)) return value;
    const std::string text = PlayerPrefs::GetString(key);
    if (auto parsed = engine::DateTime::Parse(text)) return *parsed;
    engine::Log::Warning("StorageMgr: \"" + std::string(key) + "\" holds \"" + text +
                         "\", which is not a date-time; using " + value.ToString());
    return value;
}

void StorageMgr::SetDateTime(std::string_view key, const engine::DateTime& value) {
    PlayerPrefs::SetString(key, value.ToString());
}

// GetObject may call this twice for one read: first for the stored text, then for the default if
// that fails as well.
void StorageMgr::WarnUndecodable(std::string_view key, std::string_view text, std::string_view error,
                                 bool isDefault) {
    // Long texts are cut so one bad record cannot flood the log.
    constexpr size_t kShown = 120;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    engine::Log::Warning("StorageMgr: cannot decode " + std::string(isDefault ? "the default of " : "") +
                         "\"" + std::string(key) + "\" (" + std::string(error) + ") from '" + shown + "'; " +
                         (isDefault ? "using an empty value" : "using the default"));
}

// Logged as an error, not a warning, because a write is lost here.
void StorageMgr::ReportUnencodable(std::string_view key, std::string_view error) {
    engine::Log::Error("StorageMgr: cannot encode \"" + std::string(key) + "\" as JSON (" +
                       std::string(error) + "); it is not saved");
}
