#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// A level spot's state from the player's progress.
enum class LvStatus : int {
    Clearance = 0,  // passed
    Underway = 1,   // the level to play next
    Lock = 2,
    None = 3,  // not evaluated yet
};

template <>
struct EnumNames<LvStatus> {
    static constexpr std::pair<LvStatus, std::string_view> entries[] = {
        {LvStatus::Clearance, "Clearance"},
        {LvStatus::Underway, "Underway"},
        {LvStatus::Lock, "Lock"},
        {LvStatus::None, "None"},
    };
};
