#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/contentgen/MapBuilder.h"
#include "tools/contentgen/MapDraft.h"

namespace contentgen {

// Builds the map layouts from drafts of the map authoring tool instead of the built-in trail.
// The plan of MapBuilder keeps deciding what stands on a map (its levels, chests, beds, their
// thresholds and rewards); a draft decides where:
//
// - its pictures become the map's pages;
// - its "lvs" are the trail's spots in play order, a chest after every Catalogue::kChestEvery-th
//   level as the plan has it, so a draft holds exactly as many as the plan;
// - its flower markers form the beds: markers closer than kBedLink (through one another) are one
//   bed; the beds, low to high by their middle height, take the plan's beds in order, and a
//   bed's plots (bottom row first, left to right) take their thresholds as MapBuilder spreads
//   them;
// - a bed's plots from "fback" are created after the last trail spot at or below the bed's
//   middle height (drawn behind the trail above it), those from "ffront" after the first trail
//   spot above it (drawn over it); plots of one place go bed by bed, top plot first.
//
// Every error names the draft file and the JSON path ("Map3.json: /lvs: 20 spots, the map has
// 24").
class MapDrafts {
public:
    static constexpr double kBedLink = 250;

    // Every "Map{N}.json" of `folder`, by map number; other files are an error, as is a
    // folder without drafts.
    static std::optional<std::map<int, MapDraft>> LoadFolder(const std::string& folder, std::string* error);
    static std::optional<MapDraft> Parse(const std::string& text, const std::string& file,
                                         std::string* error);
    // Places the planned `map` after `draft`.
    static bool Apply(const MapDraft& draft, PlannedMap& map, std::string* error);

    // The map files of every map of `levelCount` levels under `seed` (the layouts, the harvest
    // summary, Json/map_info and Json/cfg_flower), drafted maps from their drafts.
    static std::optional<std::map<std::string, std::string>> Files(int levelCount, std::uint64_t seed,
                                                                   const std::map<int, MapDraft>& drafts,
                                                                   std::string* error);
};

}  // namespace contentgen
