#pragma once

#include <vector>

// Where the map's chests and flower harvests sit ("Json/map_info").
struct MapInfoData {
    std::vector<int> chest;  // ascending level numbers
    std::vector<int> reap;   // ascending level numbers
};
