#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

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
    // Each kind's own bend of the trail: how far it leaves the plain swing, in how many waves
    // over the page, from which phase. The first kind is the plain swing. Chosen so the trail
    // keeps clear of the gardens and of the map's side buttons (|x| stays under 185).
    struct Bend {
        double depth, waves, phase;
    };
    static constexpr double kHalfPi = 1.57079632679489661923;
    static constexpr std::array<Bend, kKinds> kBends = {{
        {0, 1, 0},
        {90, 1, kHalfPi},
        {60, 2, 2 * kHalfPi},
        {90, 1, 2 * kHalfPi},
        {90, 1, -kHalfPi},
        {70, 2, 0},
    }};
    static constexpr double kWidth = 720, kHeight = 1280;
    static constexpr double kTrailAmplitude = 170;
    // Half the width of the trail's sand.
    static constexpr double kTrailHalfWidth = 42;

    // The trail's centre line at height y of a page of kind `page` (1 to kKinds). Every kind
    // swings to the same side at the same heights (past the gardens) and meets both edges on
    // the centre line with the same slope and bend, so pages join in any order; in between,
    // each kind takes its own course: a bend added where the weight sin^3 leaves the edges
    // alone.
    static double TrailX(int page, double y) {
        constexpr double kPi = 3.14159265358979323846;
        const Bend& bend = kBends[static_cast<std::size_t>(((page - 1) % kKinds + kKinds) % kKinds)];
        const double t = y / kHeight;
        const double weight = std::pow(std::sin(kPi * t), 3);
        return kTrailAmplitude * std::sin(2 * kPi * t) +
               bend.depth * weight * std::sin(2 * kPi * bend.waves * t + bend.phase);
    }

    // The same on a stack of pages of the given kinds, bottom page first, y from the stack's
    // bottom edge.
    template <class Pages>
    static double TrailX(const Pages& pages, double y) {
        const int count = static_cast<int>(std::size(pages));
        const int index = std::clamp(static_cast<int>(std::floor(y / kHeight)), 0, count - 1);
        return TrailX(pages[static_cast<std::size_t>(index)], y - index * kHeight);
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
