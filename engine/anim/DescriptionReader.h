#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reads the optional and required members of a description object, remembering the first
// problem as "<json path>: <what was expected>". Nothing throws.
class DescriptionReader {
public:
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(std::string_view at, std::string_view message);

    // Each leaves `out` as it is when the member is absent; a present member of the wrong
    // kind, or one below `min`, fails.
    void Number(const nlohmann::json& obj, const char* key, float& out, std::string_view at,
                bool required = false, float min = -1e30f);
    void Integer(const nlohmann::json& obj, const char* key, int& out, std::string_view at, int min);
    void Bool(const nlohmann::json& obj, const char* key, bool& out, std::string_view at);
    void String(const nlohmann::json& obj, const char* key, std::string& out, std::string_view at,
                bool required = false);
    // The member as an array (null when absent); a non-array fails.
    const nlohmann::json* Array(const nlohmann::json& obj, const char* key, std::string_view at);

    static std::string Member(std::string_view at, std::string_view key);
    static std::string Element(std::string_view at, size_t index);

private:
    std::string error_;
};

}  // namespace engine
