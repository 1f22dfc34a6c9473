#pragma once

#include <optional>
#include <string_view>

#include "foundation/EnumNames.h"

// Conversions between enumeration members and their names (see EnumNames).
class EnumExtend {
public:
    // The member named exactly `text` (names are case-sensitive); none for an unknown name.
    template <NamedEnum T>
    static constexpr std::optional<T> type(std::string_view text) {
        for (const auto& [value, name] : EnumNames<T>::entries)
            if (name == text) return value;
        return std::nullopt;
    }

    // The name of `value`; empty for a value without a name.
    template <NamedEnum T>
    static constexpr std::string_view Name(T value) {
        for (const auto& [member, name] : EnumNames<T>::entries)
            if (member == value) return name;
        return {};
    }
};
