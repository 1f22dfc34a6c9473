#pragma once

#include <string_view>

#include "tools/artgen/Painter.h"

namespace artgen {

// The theme backgrounds of the level screen (720 x 1280) and their small icons. Theme
// numbers are 1-based and follow the theme list: Meadow, Ocean, Forest, Desert, Snowfall,
// Night Sky, Autumn, Candyland.
class SceneArt {
public:
    static constexpr int kThemes = 8;
    static constexpr double kWidth = 720, kHeight = 1280;

    static std::string_view ThemeName(int theme);
    // The full scene, in 720 x 1280 units under the painter's current transform.
    static void Theme(Painter& p, int theme);
    // A rounded thumbnail of the scene with a white border.
    static void Icon(Painter& p, int theme);
};

}  // namespace artgen
