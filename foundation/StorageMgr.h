#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"

namespace engine {
class Context;
}

// The game's typed layer over the save store. Every getter passes its default through and
// never writes; every setter writes through at once. Booleans are the integers 1 and 0
// (only 1 reads true), objects are compact JSON text, date-times are DateTime text.
// Nothing here throws; a stored value that cannot be decoded is logged and answered with
// the default.
class StorageMgr {
public:
    static int GetInt(std::string_view key, int value = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float value = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static bool GetBool(std::string_view key, bool b = false);
    static void SetBool(std::string_view key, bool b);
    static std::string GetString(std::string_view key, std::string_view value = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool IsHave(std::string_view key);

    // A count (gold, props, a counter): absent, `value`; a stored number below 0 or above
    // `limit` cannot come from play, so it reads as `value` too, with a warning (once per key
    // and value in a game context, as counts are read often; every time without one).
    static int GetCount(std::string_view key, int value, int limit = kCountLimit);
    // `current` + `delta` kept within 0 .. `limit`; a sum that would leave it is held at the
    // bound with a warning naming `key`, so a count never wraps or goes negative.
    static int AddCount(std::string_view key, int current, int delta, int limit = kCountLimit);
    static constexpr int kCountLimit = 2147483647;

    // Decodes the stored JSON text (or `json` when the key is absent) into a T with its
    // from_json. Undecodable stored text falls back to `json`, and an undecodable `json` to T{}.
    template <class T>
    static T GetObject(std::string_view key, std::string_view json);
    template <class T>
    static void SetObject(std::string_view key, const T& obj);

    // Absent: `value`. Present but unparsable: a warning and `value`.
    static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& value);
    static void SetDateTime(std::string_view key, const engine::DateTime& value);

    StorageMgr() = delete;

    // Gives `context` its own record of the counts already warned about.
    static void Install(engine::Context& context);

private:
    struct WarnedCounts;
    template <class T>
    static bool TryDecode(std::string_view text, T& out, std::string& error);
    static void WarnUndecodable(std::string_view key, std::string_view text, std::string_view error,
                                bool isDefault);
    static void ReportUnencodable(std::string_view key, std::string_view error);
};

template <class T>
bool StorageMgr::TryDecode(std::string_view text, T& out, std::string& error) {
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not JSON";
        return false;
    }
    try {
        out = json.get<T>();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

template <class T>
T StorageMgr::GetObject(std::string_view key, std::string_view json) {
    const std::string text = GetString(key, json);
    T value{};
    std::string error;
    if (TryDecode(text, value, error)) return value;
    const bool wasDefault = text == json;
    WarnUndecodable(key, text, error, wasDefault);
    if (wasDefault) return T{};
    value = T{};
    if (TryDecode(json, value, error)) return value;
    WarnUndecodable(key, json, error, true);
    return T{};
}

template <class T>
void StorageMgr::SetObject(std::string_view key, const T& obj) {
    std::string text;
    try {
        text = nlohmann::json(obj).dump();
    } catch (const std::exception& e) {
        // e.g. a text that is not UTF-8; the old value stays.
        ReportUnencodable(key, e.what());
        return;
    }
    SetString(key, text);
}
