#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Math.h"

// Small shared helpers: colour parsing and readable type names for log lines.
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

private:
    static std::string_view ExtractTypeName(std::string_view signature);
};
