#pragma once

#include "tools/artgen/Rgba.h"

namespace artgen {

// The one warm palette every picture is drawn from. Each hue has a face colour and a deep
// shade for rims, outlines and the pressed-in bottom edge of buttons.
struct Palette {
    struct Hue {
        Rgba face;
        Rgba deep;
    };

    static constexpr Rgba kCream = Rgba::Hex(0xFFF6E5);
    static constexpr Rgba kCreamDeep = Rgba::Hex(0xF0D9B5);
    static constexpr Rgba kInk = Rgba::Hex(0x6B3F1F);
    static constexpr Rgba kWhite = Rgba::Hex(0xFFFFFF);
    static constexpr Rgba kShadow = Rgba::Hex(0x5A3214, 0.32);

    static constexpr Hue kOrange = {Rgba::Hex(0xFF9A3C), Rgba::Hex(0xD9661A)};
    static constexpr Hue kCoral = {Rgba::Hex(0xFF6F61), Rgba::Hex(0xC9473C)};
    static constexpr Hue kGold = {Rgba::Hex(0xFFC93C), Rgba::Hex(0xD48F0B)};
    static constexpr Hue kGreen = {Rgba::Hex(0x7ACC52), Rgba::Hex(0x4A9A2C)};
    static constexpr Hue kTeal = {Rgba::Hex(0x3EC1B5), Rgba::Hex(0x23907F)};
    static constexpr Hue kBlue = {Rgba::Hex(0x5AAEF0), Rgba::Hex(0x3476C2)};
    static constexpr Hue kPurple = {Rgba::Hex(0xA774E6), Rgba::Hex(0x7448B8)};
    static constexpr Hue kPink = {Rgba::Hex(0xFF8FB5), Rgba::Hex(0xD65C8A)};
    static constexpr Hue kWood = {Rgba::Hex(0xC98A4B), Rgba::Hex(0x8E5A2B)};
    static constexpr Hue kGrey = {Rgba::Hex(0xBDB3A8), Rgba::Hex(0x8A7F74)};
};

}  // namespace artgen
