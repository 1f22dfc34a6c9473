#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// A map chest's state from the player's progress and the save.
enum class ChestStatus : int {
    Lock = 0,
    NotReceived = 1,  // can be opened
    Received = 2,
    None = 3,  // not evaluated yet
};

template <>
struct EnumNames<ChestStatus> {
    static constexpr std::pair<ChestStatus, std::string_view> entries[] = {
        {ChestStatus::Lock, "Lock"},
        {ChestStatus::NotReceived, "NotReceived"},
        {ChestStatus::Received, "Received"},
        {ChestStatus::None, "None"},
    };
};
