#pragma once

#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"

namespace artgen {

// Landscape pieces shared by the theme backgrounds and the map pages. Positions are in the
// picture's own pixels; a piece stands on its base point (x, y) unless told otherwise.
class Scenery {
public:
    // A vertical sky of three colours.
    static void Sky(Painter& p, double w, double h, Rgba top, Rgba middle, Rgba bottom);
    static void Sun(Painter& p, double x, double y, double r, Rgba core, Rgba glow);
    static void Cloud(Painter& p, double x, double y, double s, Rgba c);
    // A rolling band of hills from the wave line down to `bottom`.
    static void Hills(Painter& p, double w, double baseY, double amplitude, double waves, double phase,
                      double bottom, Rgba top, Rgba low);
    // The outline of the same band as the current path (for clipping details to a hill).
    static void HillPath(Painter& p, double w, double baseY, double amplitude, double waves, double phase,
                         double bottom);
    static void RoundTree(Painter& p, double x, double y, double s, Rgba leaves, Rgba trunk);
    static void Pine(Painter& p, double x, double y, double s, Rgba leaves, Rgba trunk, bool snow);
    static void Bush(Painter& p, double x, double y, double s, Rgba c);
    static void Rock(Painter& p, double x, double y, double s);
    static void FlowerDots(Painter& p, double x, double y, double s, Rgba petal);
    static void GrassTuft(Painter& p, double x, double y, double s, Rgba c);
    static void Twinkle(Painter& p, double x, double y, double r, Rgba c);
};

}  // namespace artgen
