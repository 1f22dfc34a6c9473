/*
 * Reads and writes one saved pref at a time. Reading asks the store for the key's type and then
 * calls the getter for that type. Writing picks the setter by the request's field, checks the
 * number's range first, and turns the setter's result into the answer.
 */
#include "app/PrefCommands.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/Driver.h"
#include "engine/storage/PlayerPrefs.h"

using nlohmann::json;

namespace {

json GetPref(const json& r) {
    if (!r.contains("key") || !r["key"].is_string()) return Driver::Error("getPref needs \"key\"");
    std::string key = r["key"].get<std::string>();
    auto type = engine::PlayerPrefs::Current().TypeOf(key);
    // Starts out as the answer for an absent key. The nulls tell it apart from a stored 0 or an
    // empty string.
    json answer = {{"ok", true}, {"present", type.has_value()}, {"type", nullptr}, {"value", nullptr}};
    if (type == engine::KeyValueStore::ValueType::Int) {
        answer["type"] = "int";
        answer["value"] = engine::PlayerPrefs::GetInt(key);
    } else if (type == engine::KeyValueStore::ValueType::Float) {
        answer["type"] = "float";
        answer["value"] = engine::PlayerPrefs::GetFloat(key);
    } else if (type == engine::KeyValueStore::ValueType::String) {
        answer["type"] = "string";
        answer["value"] = engine::PlayerPrefs::GetString(key);
    }
    return answer;
}

// Expects a whole number; the caller checks that. The limits themselves fit: 2147483647 and
// -2147483648 pass, 2147483648 does not.
bool FitsInt32(const json& number) {
    // A number past INT64_MAX is held unsigned, and reading it as int64_t would wrap.
    if (number.is_number_unsigned()) return number.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return number.get<int64_t>() >= INT32_MIN && number.get<int64_t>() <= INT32_MAX;
}

// The store keeps 32-bit floats: a larger number would be saved as infinity.
bool FitsFloat(double v) {
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused.
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

json Written(bool written) {
    return written ? Driver::Ok() : Driver::Error("the save store refused the write");
}

json SetPref(const json& r) {
    if (!r.contains("key") || !r["key"].is_string()) return Driver::Error("setPref needs \"key\"");
    const std::string key = r["key"].get<std::string>();
    // The fields are tried in the order int, float, string, and the first with a value of its type
    // is written. A value of the wrong type falls through, so "int":1.5 alone reaches the last
    // error, while a whole number out of range is refused here.
    if (r.contains("int") && r["int"].is_number_integer()) {
        if (!FitsInt32(r["int"])) return Driver::Error("\"int\" must fit in 32 bits");
        return Written(engine::PlayerPrefs::SetInt(key, r["int"].get<int>()));
    }
    // Whole numbers are accepted too: "float":2 is stored as a float.
    if (r.contains("float") && r["float"].is_number()) {
        const double v = r["float"].get<double>();
        if (!FitsFloat(v)) return Driver::Error("\"float\" must fit in a 32-bit float");
        return Written(engine::PlayerPrefs::SetFloat(key, static_cast<float>(v)));
    }
    if (r.contains("string") && r["string"].is_string())
        return Written(engine::PlayerPrefs::SetString(key, r["string"].get<std::string>()));
    return Driver::Error("setPref needs one of \"int\", \"float\" or \"string\"");
}

}  // namespace

void PrefCommands::Register(Driver& driver) {
    driver.AddCommand("getPref", GetPref);
    driver.AddCommand("setPref", SetPref);
}
