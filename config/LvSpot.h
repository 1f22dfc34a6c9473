#pragma once

#include "config/LvType.h"
#include "engine/core/Math.h"

// A level button on a map. Positions are in the map's layout units: x from the map's centre
// line, y upwards from the bottom of its first page.
struct LvSpot {
    int lv = 0;  // 1-based and global across maps: entry lv - 1 of the level file
    LvType lType = LvType::Ordinary;
    engine::Vec2 pos;

    friend bool operator==(const LvSpot&, const LvSpot&) = default;
};
