#pragma once

#include "tools/artgen/Painter.h"

namespace artgen {

// The map screen's pictures: level buttons and markers (atlas "UI/LvUI"), the flower plots
// and plants ("Flowers/..."), and the background pages ("MapBgs/...").
class MapArt {
public:
    static constexpr int kPages = 6;
    static constexpr int kFlowerKinds = 6;
    static constexpr double kPageWidth = 720, kPageHeight = 1280;

    // A level button by state: 0 passed, 1 to play next, 2 locked. The number is written on
    // top by the game, so the middle stays plain.
    static void LevelButton(Painter& p, int state);
    static void UnlockBadge(Painter& p);
    static void SelectArrow(Painter& p);
    static void SelectCircles(Painter& p);
    // A round map button: 0 next map (up), 1 previous map (down), 2 back to the level to play.
    static void NavButton(Painter& p, int kind);
    static void HarvestButton(Painter& p, bool ready);
    static void Basket(Painter& p);
    static void LoadingIcon(Painter& p);

    static void Soil(Painter& p);
    static void Seedling(Painter& p);
    // The soil mound with a seedling standing on it: a plot whose body is not shown yet.
    static void SoilSeedling(Painter& p);
    static void Bud(Painter& p, int kind);
    static void Flower(Painter& p, int kind);

    // The centre line of the trail on every page, x = 360 - 170 sin(2 pi y / 1280) with y from
    // the top of the page (contentgen::MapPages in page pixels), so pages join in any order and
    // the map layouts' spots stand on it.
    static double TrailX(int page, double y);
    // A page with its trail and, where contentgen::MapPages has them, its gardens for the beds.
    static void Page(Painter& p, int page);
};

}  // namespace artgen
