#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// What a map chest holds; its reward text is read by this type (see ChestSpot).
enum class ChestType : int { None = 0, Theme = 1, Gold = 2 };

template <>
struct EnumNames<ChestType> {
    static constexpr std::pair<ChestType, std::string_view> entries[] = {
        {ChestType::None, "None"},
        {ChestType::Theme, "Theme"},
        {ChestType::Gold, "Gold"},
    };
};
