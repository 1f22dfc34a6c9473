#pragma once

#include <array>
#include <cmath>

namespace contentgen {

// The ground the map pages "MapBgs/page_{n}" offer: the trail that runs through every page and
// the gardens beside it where flower beds stand. tools/artgen paints the pages from this, and
// the map layouts put their spots on it, so the two always agree.
//
// Coordinates are the map's layout units: x from the page's centre line, y upwards from the
// page's bottom edge. A page is 720 x 1280.
class MapPages {
public:
    struct Point {
        double x = 0, y = 0;
    };

    static constexpr int kKinds = 6;
    static constexpr double kWidth = 720, kHeight = 1280;
    static constexpr double kTrailAmplitude = 170;
    // Half the width of the trail's sand.
    static constexpr double kTrailHalfWidth = 42;

    // The trail's centre line at height y. It has the period of one page, so pages join in
    // any order.
    static double TrailX(double y) {
        constexpr double kPi = 3.14159265358979323846;
        return kTrailAmplitude * std::sin(2 * kPi * y / kHeight);
    }

    // The two gardens, where the trail swings to the far side: low on the left, high on the
    // right. Each is an oval kGardenRadiusX x kGardenRadiusY around its centre.
    static constexpr std::array<Point, 2> kGardens = {{{-190, 300}, {190, 980}}};
    static constexpr double kGardenRadiusX = 160, kGardenRadiusY = 105;

    // Page 1 has its pond where the high garden would be, page 6 where the low one would be.
    static bool HasGarden(int page, int garden) {
        return !(page == 1 && garden == 1) && !(page == 6 && garden == 0);
    }
};

}  // namespace contentgen
