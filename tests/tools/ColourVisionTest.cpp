#include "tools/cvdsim/ColourVision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Rgb {
    uint8_t r, g, b;
};

Rgb Seen(ColourVision::Kind kind, Rgb c) {
    ColourVision::Simulate(kind, c.r, c.g, c.b);
    return c;
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(ColourVisionTest, GreysStayAndTheConfusedPairOfEachDeficiencyMerges) {
    for (ColourVision::Kind kind : ColourVision::kAll)
        for (uint8_t level : {0, 64, 128, 200, 255}) {
            Rgb seen = Seen(kind, {level, level, level});
            EXPECT_LE(Distance(seen, {level, level, level}), 3) << ColourVision::Name(kind) << " " << +level;
        }
    // Red against green is the pair protanopes and deuteranopes confuse, blue against green
    // the one of tritanopes: each deficiency brings its own pair closer than the others do.
    auto after = [](ColourVision::Kind kind, Rgb a, Rgb b) { return Distance(Seen(kind, a), Seen(kind, b)); };
    const Rgb red{200, 60, 50}, green{90, 140, 40}, blue{60, 150, 200}, teal{90, 170, 120};
    using K = ColourVision::Kind;
    EXPECT_LT(after(K::Protanopia, red, green), after(K::Tritanopia, red, green));
    EXPECT_LT(after(K::Deuteranopia, red, green), after(K::Tritanopia, red, green));
    EXPECT_LT(after(K::Protanopia, red, green), Distance(red, green));
    EXPECT_LT(after(K::Tritanopia, blue, teal), after(K::Protanopia, blue, teal));
    EXPECT_LT(after(K::Tritanopia, blue, teal), after(K::Deuteranopia, blue, teal));
    // Pure red is dark to a protanope.
    Rgb pure = Seen(K::Protanopia, {255, 0, 0});
    EXPECT_LT(pure.r + pure.g + pure.b, 255 + 64);
}

}  // namespace
