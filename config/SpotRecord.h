#pragma once

#include "config/MapSpotType.h"

// One record of a map's `order`: a level spot lvs[index], a chest spot chests[index], or plot
// `plot` of bed flowers[index].
struct SpotRecord {
    MapSpotType type = MapSpotType::Lv;
    int index = 0;
    int plot = 0;  // flower records only

    friend bool operator==(const SpotRecord&, const SpotRecord&) = default;
};
