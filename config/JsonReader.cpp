/*
 * Turns JSON values into typed fields, with one stored error deciding whether reading goes on.
 * Each Read and Expect call first checks for an earlier failure, then the value's type, and passes
 * a mismatch to Fail with its path. The scalar reads here leave the output untouched when they
 * fail. Notes go to the caller's list and never stop the reading.
 */
#include "config/JsonReader.h"

#include <cstdint>
#include <limits>

JsonReader::JsonReader(std::string sFile, std::vector<ContentError>* notes)
    : sFile_(std::move(sFile)), notes_(notes) {}

// Later errors are dropped, so the first cause survives. The path becomes text only when an error
// is stored, and the constant false lets callers write "return Fail(...)".
bool JsonReader::Fail(const JsonPath& at, std::string reason) {
    if (!error_)
        error_ = ContentError{ContentError::Kind::BadContent, sFile_, at.ToString(), std::move(reason)};
    return false;
}

void JsonReader::Note(const JsonPath& at, std::string reason) {
    if (notes_) notes_->push_back({ContentError::Kind::BadContent, sFile_, at.ToString(), std::move(reason)});
}

std::string JsonReader::Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unexpected value";
    }
}

bool JsonReader::ExpectObject(const Json& j, const JsonPath& at) {
    if (Failed()) return false;
    if (!j.is_object()) return Fail(at, "expected an object, got " + Describe(j));
    return true;
}

bool JsonReader::ExpectArray(const Json& j, const JsonPath& at) {
    if (Failed()) return false;
    if (!j.is_array()) return Fail(at, "expected an array, got " + Describe(j));
    return true;
}

bool JsonReader::Read(const Json& j, const JsonPath& at, int& out) {
    if (Failed()) return false;
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned. Comparing before the cast stops a large
    // value from wrapping: 2147483647 is accepted, 2147483648 is refused.
    if (j.is_number_unsigned()) {
        auto value = j.get<uint64_t>();
        if (value > static_cast<uint64_t>(kMax))
            return Fail(at, "the integer " + std::to_string(value) + " is out of range");
        out = static_cast<int>(value);
        return true;
    }
    // This test is also true for unsigned values, so it must come second; from parsed text,
    // negative numbers arrive here.
    if (j.is_number_integer()) {
        auto value = j.get<int64_t>();
        if (value < kMin || value > kMax)
            return Fail(at, "the integer " + std::to_string(value) + " is out of range");
        out = static_cast<int>(value);
        return true;
    }
    // A number written with a fraction or exponent is refused even when whole, so 3.0 is not read
    // as 3.
    if (j.is_number_float()) return Fail(at, "expected an integer, got the number " + j.dump());
    return Fail(at, "expected an integer, got " + Describe(j));
}

bool JsonReader::Read(const Json& j, const JsonPath& at, double& out) {
    if (Failed()) return false;
    // Integers pass as well: 5 is read as 5.0.
    if (!j.is_number()) return Fail(at, "expected a number, got " + Describe(j));
    out = j.get<double>();
    return true;
}

bool JsonReader::Read(const Json& j, const JsonPath& at, bool& out) {
    if (Failed()) return false;
    if (!j.is_boolean()) return Fail(at, "expected a boolean, got " + Describe(j));
    out = j.get<bool>();
    return true;
}

bool JsonReader::Read(const Json& j, const JsonPath& at, std::string& out) {
    if (Failed()) return false;
    if (!j.is_string()) return Fail(at, "expected a string, got " + Describe(j));
    out = j.get_ref<const std::string&>();
    return true;
}

bool JsonReader::Read(const Json& j, const JsonPath& at, std::optional<std::string>& out) {
    if (Failed()) return false;
    if (j.is_null()) {
        // Clears whatever the field held before, so null overrides an earlier value.
        out.reset();
        return true;
    }
    if (!j.is_string()) return Fail(at, "expected a string or null, got " + Describe(j));
    out = j.get_ref<const std::string&>();
    return true;
}

bool JsonReader::Read(const Json& j, const JsonPath& at, std::optional<engine::DateTime>& out) {
    if (Failed()) return false;
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return Fail(at, "expected a date-time text or null, got " + Describe(j));
    std::string text = j.get<std::string>();
    // Index 10 is the character just after "YYYY-MM-DD". The size test keeps a date alone, 10
    // characters long, from being indexed past its last one.
    if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) {
        std::string reason(1, '"');
        // Quotes the document's own string, not the copy whose "T" may have become a space.
        reason += j.get_ref<const std::string&>();
        reason += "\" is not a date-time (YYYY-MM-DD HH:MM:SS)";
        return Fail(at, std::move(reason));
    }
    out = *parsed;
    return true;
}
