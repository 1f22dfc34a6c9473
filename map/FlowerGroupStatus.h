#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// A flower bed's state from its two thresholds.
enum class FlowerGroupStatus : int {
    Lock = 0,        // not shown yet
    HalfUnlock = 1,  // planted, growing plot by plot
    Unlock = 2,      // fully grown: counts at every harvest
};

template <>
struct EnumNames<FlowerGroupStatus> {
    static constexpr std::pair<FlowerGroupStatus, std::string_view> entries[] = {
        {FlowerGroupStatus::Lock, "Lock"},
        {FlowerGroupStatus::HalfUnlock, "HalfUnlock"},
        {FlowerGroupStatus::Unlock, "Unlock"},
    };
};
