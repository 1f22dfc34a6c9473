/*
 * Colour arithmetic usable at compile time; the methods return new colours and clamp nothing.
 */
#pragma once

#include <cstdint>

namespace artgen {

// A straight (not premultiplied) colour with components in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgba Hex(uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    // t = 0 gives this colour and t = 1 gives o, alpha included.
    constexpr Rgba Mix(Rgba o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // Passing its own alpha to Mix leaves the transparency unchanged.
    constexpr Rgba Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    constexpr Rgba Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    constexpr Rgba Alpha(double alpha) const { return {r, g, b, alpha}; }
};

}  // namespace artgen
