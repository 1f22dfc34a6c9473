#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// One flower plot's state.
enum class FlowerStatus : int {
    Lock = 0,
    Unlock = 1,  // an empty planted plot
    Seedling = 2,
    Bud = 3,
    Blooming = 4,  // ready to harvest
    Harvest = 5,   // being harvested
    None = 6,      // not evaluated yet
};

template <>
struct EnumNames<FlowerStatus> {
    static constexpr std::pair<FlowerStatus, std::string_view> entries[] = {
        {FlowerStatus::Lock, "Lock"},         {FlowerStatus::Unlock, "Unlock"},
        {FlowerStatus::Seedling, "Seedling"}, {FlowerStatus::Bud, "Bud"},
        {FlowerStatus::Blooming, "Blooming"}, {FlowerStatus::Harvest, "Harvest"},
        {FlowerStatus::None, "None"},
    };
};
