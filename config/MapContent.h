#pragma once

#include <optional>
#include <vector>

#include "config/FlowerCfg.h"
#include "config/FlowersOutPut.h"
#include "config/MapSpots.h"

// The map files as the content checker decodes them (MapContentRules); a table is absent, and
// a map left out, when its file could not be decoded (that error is reported once).
struct MapContent {
    std::optional<std::vector<FlowerCfg>> fCfgs;
    std::optional<std::vector<FlowersOutPut>> fOutputCfgs;
    // Entry i is "Json/CfgMaps/Map{i + 1}": one per map there should be (Configurer::nMaxMapNum,
    // or the files found from Map1 on without it), none where the file did not decode.
    std::vector<std::optional<MapSpots>> maps;

    bool AllMapsRead() const {
        for (const auto& map : maps)
            if (!map) return false;
        return true;
    }
};
