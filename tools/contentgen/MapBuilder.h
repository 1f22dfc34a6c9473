#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/contentgen/Catalogue.h"
#include "tools/contentgen/MapPages.h"
#include "tools/contentgen/Rng.h"

namespace contentgen {

// A level button of a planned map (positions in the map's layout units, whole numbers).
struct PlannedLevel {
    int lv = 0;
    int lType = 0;  // 0 Ordinary, 1 OutputTime
    int x = 0, y = 0;
};

struct PlannedChest {
    int cType = 2;  // 2 Gold
    int unlock = 0;
    std::string reward;
    int x = 0, y = 0;
};

struct PlannedPlot {
    int unlock = 0;
    int x = 0, y = 0;
};

struct PlannedBed {
    int fId = 0;
    std::array<int, 2> unlock{};
    std::vector<PlannedPlot> group;
};

// One map as its file holds it, with the summary of its harvest.
struct PlannedMap {
    int id = 0;
    std::vector<std::string> bgs;
    std::vector<PlannedLevel> lvs;
    std::vector<PlannedChest> chests;
    std::vector<PlannedBed> flowers;
    std::vector<int> order;
    int maxLv = 0;
    int output = 0;  // sum of the bed prices
};

// Lays the normal levels out on maps of Catalogue::kLevelsPerMap levels:
//
// - every map is kPagesPerMap pages of MapPages, drawn at random without repeats within a map;
// - its levels and chests stand on the trail in play order, evenly spaced along it from the
//   bottom page to the top one; a Gold chest follows every Catalogue::kChestEvery-th level;
// - level Catalogue::kReapAt of each map is an OutputTime level (it opens the harvest);
// - three beds of distinct flower kinds stand in gardens beside the trail, low to high, with
//   thresholds that rise with the map's levels: the first is shown after the map's 4th level and
//   grown for the harvest its OutputTime level opens; the second is shown (and planted with the
//   unlock sequence) exactly at the OutputTime level; the third grows over the map's last levels.
//
// The spot records run in play order from the bottom; each bed's plots follow the spot below
// them, top plot first so that nearer plots are drawn over farther ones.
class MapBuilder {
public:
    static constexpr int kPagesPerMap = 3;
    static constexpr int kBedsPerMap = 3;
    static constexpr int kFlowerKinds = 6;
    // The trail's first and last spot, above the bottom edge and below the top edge.
    static constexpr double kFirstSpotY = 170, kLastSpotGap = 240;
    // Price of one grown bed of kind k at each harvest, k from 1.
    static constexpr std::array<int, kFlowerKinds> kPrices = {6, 8, 10, 12, 14, 16};
    // Gold of a chest, and of the map's last chest.
    static constexpr int kChestGold = 50, kLastChestGold = 100;
    // Beds relative to the map's first level number L: shown after L + a, grown from L + b.
    static constexpr std::array<std::array<int, 2>, kBedsPerMap> kBedThresholds = {
        {{4, 9}, {Catalogue::kReapAt, 13}, {13, 19}}};

    static std::vector<PlannedMap> Build(int levelCount, Rng& rng);
    // The level after whose passing plot k of `plots` of `bed` gets its seedling: one plot after
    // another from the level that shows the bed to the last one before it is grown.
    static int PlotUnlock(const PlannedBed& bed, int k, int plots);
    static int MapCount(int levelCount) {
        return (levelCount + Catalogue::kLevelsPerMap - 1) / Catalogue::kLevelsPerMap;
    }

    // "Json/CfgMaps/Map{id}.json".
    static std::string MapPath(int id);
    static std::string MapFile(const PlannedMap& map);
    static std::string FlowerFile();
    static std::string FlowersOutPutFile(const std::vector<PlannedMap>& maps);
    // The chest and harvest marks of Json/map_info, read off the maps.
    static std::string MapInfoFile(const std::vector<PlannedMap>& maps);
};

}  // namespace contentgen
