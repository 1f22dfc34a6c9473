#pragma once

#include <string>
#include <vector>

#include "tools/contentgen/MapPages.h"

namespace contentgen {

// A map draft as the map authoring tool writes it (letterfall --edit-map N): the page pictures
// from the bottom up, the flower plots behind and in front of the trail, and the trail's spots
// in play order, all in the map's layout units.
struct MapDraft {
    int id = 0;
    std::vector<std::string> bgs;
    std::vector<MapPages::Point> fback;
    std::vector<MapPages::Point> ffront;
    std::vector<MapPages::Point> lvs;
};

}  // namespace contentgen
