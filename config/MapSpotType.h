#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// The first number of a spot record in a map's `order`.
enum class MapSpotType : int { Lv = 0, Chest = 1, Flower = 2 };

template <>
struct EnumNames<MapSpotType> {
    static constexpr std::pair<MapSpotType, std::string_view> entries[] = {
        {MapSpotType::Lv, "Lv"},
        {MapSpotType::Chest, "Chest"},
        {MapSpotType::Flower, "Flower"},
    };
};
