#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// The player's countable goods. Member names form the save keys ("Prop_" + name) and the
// change events ("Update" + name).
enum class PropID : int { Money = 0, WordHint = 1, BallHint = 2, Theme = 3 };

template <>
struct EnumNames<PropID> {
    static constexpr std::pair<PropID, std::string_view> entries[] = {
        {PropID::Money, "Money"},
        {PropID::WordHint, "WordHint"},
        {PropID::BallHint, "BallHint"},
        {PropID::Theme, "Theme"},
    };
};
