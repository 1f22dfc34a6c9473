#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// Small shared helpers: colour parsing, readable type names for log lines, and the JSON files
// of the authoring tools.
class Helper {
public:
    // Opaque black for an empty text; otherwise an optional leading '#' and hexadecimal pairs
    // red, green, blue and, with 8 digits, alpha (255 otherwise). A pair that is missing or not
    // hexadecimal reads as 0 and logs a warning, so bad content never stops the game.
    static engine::Color ColorFromHex(std::string_view hexString);
    // The same colour packed as 0xRRGGBBAA.
    static uint32_t ColorFromHex32(std::string_view hexString);

    // Readable name of a run-time type ("std::string" rather than a mangled name).
    static std::string TypeName(const std::type_info& type);

    // Readable name of a compile-time type, taken from the compiler's function signature.
    template <class T>
    static std::string TypeName() {
        return std::string(ExtractTypeName(__PRETTY_FUNCTION__));
    }

    // The JSON of `sfile` (UTF-8 text); none, without a word, when the file does not exist.
    // A file that cannot be read or parsed is also none, with one error line naming it.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::filesystem::path& sfile);
    // Writes the JSON text of `json` to `sfile`, replacing any file there (its folder is made
    // when missing). False, with one error line, when it cannot be written.
    static bool WriteJson(const std::filesystem::path& sfile, const nlohmann::ordered_json& json);

private:
    static std::string_view ExtractTypeName(std::string_view signature);
};
