#pragma once

#include <array>
#include <functional>
#include <string>

#include "tools/artgen/Painter.h"

namespace artgen {

// One picture the generator draws: an entry of an atlas sheet, or a single picture file when
// `atlas` is empty (then `name` is its resource path, such as "Background/Theme1").
struct SpriteEntry {
    std::string atlas;
    std::string name;
    int width = 0, height = 0;
    // Nine-slice borders in pixels, in the index's order: left, bottom, right, top.
    std::array<int, 4> border = {0, 0, 0, 0};
    // What the picture shows, for the manifest table and the contact sheet.
    std::string shows;
    // Draws the picture onto a transparent surface of width x height.
    std::function<void(Painter&)> draw;
    // A full-screen scene without transparency, written as an RGB picture.
    bool opaque = false;
};

}  // namespace artgen
