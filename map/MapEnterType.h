#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "foundation/EnumExtend.h"
#include "foundation/EnumNames.h"

// The map's feature entrances. Each member's name makes the save key that remembers the
// entrance's first reveal ("MapFunctionEnter_" + name), so the names are part of the save.
enum class MapEnterType : int {
    Pig = 0,
    SignIn = 1,
    Gift = 2,
    Theme = 3,
    Store = 4,
    Daily = 5,
    Turntable = 6,
};

template <>
struct EnumNames<MapEnterType> {
    static constexpr std::pair<MapEnterType, std::string_view> entries[] = {
        {MapEnterType::Pig, "Pig"},
        {MapEnterType::SignIn, "SignIn"},
        {MapEnterType::Gift, "Gift"},
        {MapEnterType::Theme, "Theme"},
        {MapEnterType::Store, "Store"},
        {MapEnterType::Daily, "Daily"},
        {MapEnterType::Turntable, "Turntable"},
    };
};

inline std::string MapEnterKey(MapEnterType type) {
    return "MapFunctionEnter_" + std::string(EnumExtend::Name(type));
}
