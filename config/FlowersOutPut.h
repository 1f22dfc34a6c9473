#pragma once

#include <vector>

// One map's harvest summary ("Json/CfgMaps/FlowersOutPut", one entry per map in map order),
// used for the maps that are not shown.
struct FlowersOutPut {
    int id = 0;
    int maxLv = 0;         // the highest level number on the map
    std::vector<int> fId;  // the flower kinds that grow there
    int output = 0;        // the map's gold at each harvest

    friend bool operator==(const FlowersOutPut&, const FlowersOutPut&) = default;
};
