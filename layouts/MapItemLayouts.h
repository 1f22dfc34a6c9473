#pragma once

#include "engine/core/Node.h"

// The map's item templates: the level button ("Prefab/MapLv"), the chest ("Prefab/MapChest"),
// the flower plot ("Prefab/MapFlower"), the bobbing marker ("Prefab/MapArrow"), the flower
// bodies ("Flowers/Flower1".."Flower6") and the background pages ("MapBgs/page_1".."page_6").
class MapItemLayouts {
public:
    static constexpr const char* kLv = "Prefab/MapLv";
    static constexpr const char* kChest = "Prefab/MapChest";
    static constexpr const char* kFlower = "Prefab/MapFlower";
    static constexpr const char* kArrow = "Prefab/MapArrow";
    // The flower kinds and background pages the game's art offers.
    static constexpr int kFlowerKinds = 6;
    static constexpr int kPages = 6;

    static void Register();
};
