#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "config/ContentResult.h"
#include "config/RewardItem.h"

// Reward strings of the sign-in days and wheel segments: rewards separated by ",", each the
// good's number and the amount separated by "|" ("0|100,1|2" is 100 gold and 2 word hints).
//
// The game reads them leniently (StringExtend::ToInt turns a bad number into 0); Parse is the
// strict reading content is checked with, and yields exactly what the game will read.
class RewardString {
public:
    // Goods by number (PropID): 0 Money, 1 WordHint, 2 BallHint, 3 Theme.
    static constexpr std::array<std::string_view, 4> kGoodNames = {"Money", "WordHint", "BallHint", "Theme"};

    // The rewards in order, or an error (only sReason is set) for an empty text, an empty
    // reward, a reward that is not two numbers, a piece that is not a decimal number, or a good
    // without a number in kGoodNames.
    static ContentResult<std::vector<RewardItem>> Parse(std::string_view text);

    // The good's name; empty for an unknown number.
    static std::string_view GoodName(int nPropID);
};
