/*
 * Copies members of a JSON object into the caller's variables, checking presence, kind and range
 * before it assigns. Whatever fails leaves the caller's value as it was, so defaults can be set
 * beforehand. Problems are collected rather than returned: a caller can read a whole run of
 * members and ask Failed once at the end.
 */
#include "engine/anim/DescriptionReader.h"

namespace engine {

void DescriptionReader::Fail(std::string_view at, std::string_view message) {
    // Only the first problem is kept; later ones are dropped.
    if (error_.empty()) error_ = std::string(at) + ": " + std::string(message);
}

std::string DescriptionReader::Member(std::string_view at, std::string_view key) {
    // An empty path stands for the top level: "" and "length" give "length", while "events[0]" and
    // "time" give "events[0].time".
    return at.empty() ? std::string(key) : std::string(at) + "." + std::string(key);
}

std::string DescriptionReader::Element(std::string_view at, size_t index) {
    return std::string(at) + "[" + std::to_string(index) + "]";
}

void DescriptionReader::Number(const nlohmann::json& obj, const char* key, float& out, std::string_view at,
                               bool required, float min) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Member(at, key), "missing (a number)");
        return;
    }
    // Whole numbers pass too, so 2 is read as 2.0.
    if (!it->is_number()) return Fail(Member(at, key), "expected a number");
    const float value = it->get<float>();
    // The bound is inclusive: a value equal to min is accepted.
    if (value < min) return Fail(Member(at, key), "expected a number of at least " + std::to_string(min));
    out = value;
}

void DescriptionReader::Integer(const nlohmann::json& obj, const char* key, int& out, std::string_view at,
                                int min) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    // The JSON library keeps 3.0 as a floating-point value, so it is rejected here while 3 passes.
    if (!it->is_number_integer()) return Fail(Member(at, key), "expected a whole number");
    const int value = it->get<int>();
    if (value < min)
        return Fail(Member(at, key), "expected a whole number of at least " + std::to_string(min));
    out = value;
}

void DescriptionReader::Bool(const nlohmann::json& obj, const char* key, bool& out, std::string_view at) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_boolean()) return Fail(Member(at, key), "expected true or false");
    out = it->get<bool>();
}

void DescriptionReader::String(const nlohmann::json& obj, const char* key, std::string& out,
                               std::string_view at, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Member(at, key), "missing (a text)");
        return;
    }
    if (!it->is_string()) return Fail(Member(at, key), "expected a text");
    out = it->get<std::string>();
}

// Null means either absent or of the wrong kind; only the latter sets the error. The pointer
// refers into obj, so it is valid only as long as that object is alive and unchanged.
const nlohmann::json* DescriptionReader::Array(const nlohmann::json& obj, const char* key,
                                               std::string_view at) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    if (!it->is_array()) {
        Fail(Member(at, key), "expected an array");
        return nullptr;
    }
    return &*it;
}

}  // namespace engine
