#pragma once

#include <memory>

#include "config/ContentCheck.h"
#include "config/ContentValidator.h"
#include "config/MapContent.h"

// The content checker's rules for the map files: the layouts "Json/CfgMaps/Map{id}", the
// harvest summary "Json/CfgMaps/FlowersOutPut" and the flower table "Json/cfg_flower", checked
// against each other and against the level file, the tuning (nMaxMapNum), the themes and the
// map marks of "Json/map_info". They read what the default rules decoded, so they run after
// them:
//
//   ContentValidator validator = ContentValidator::Default();
//   MapContentRules::AddTo(validator);
class MapContentRules {
public:
    static void AddTo(ContentValidator& validator);

    // Decodes the map files into `maps`, reporting what does not decode.
    static void ReadFiles(ContentCheck& check, MapContent& maps);
    // Each map's id, pages, and every spot listed exactly once in `order`.
    static void Spots(ContentCheck& check, const MapContent& maps);
    // Level numbers run on from 1 across the maps and cover the level file.
    static void Levels(ContentCheck& check, const MapContent& maps);
    // The flower table in id order; every bed's kind in it, once per map; bed thresholds.
    static void Flowers(ContentCheck& check, const MapContent& maps);
    // One summary per map: its id, last level, kinds and output.
    static void Output(ContentCheck& check, const MapContent& maps);
    // Chest types, rewards and levels.
    static void Chests(ContentCheck& check, const MapContent& maps);
    // "Json/map_info" marks exactly the chest levels and the OutputTime levels.
    static void Marks(ContentCheck& check, const MapContent& maps);
};
