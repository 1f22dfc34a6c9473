#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "config/ChestSpot.h"
#include "config/FlowersSpot.h"
#include "config/LvSpot.h"
#include "config/SpotRecord.h"

// The layout of one map ("Json/CfgMaps/Map{id}"): its background pages from the bottom up and
// its spots, which the view creates in the order of the spot records in `order`.
struct MapSpots {
    int id = 0;
    // Spot records one after another: 0, i (lvs[i]); 1, i (chests[i]); 2, g, k (plot k of
    // flowers[g]). Every spot is listed once.
    std::vector<int> order;
    std::vector<std::string> bgs;  // page i shows "MapBgs/" + bgs[i]; page 0 is the bottom one
    std::vector<LvSpot> lvs;
    std::vector<ChestSpot> chests;
    std::vector<FlowersSpot> flowers;

    // The record that starts at order[at], and the numbers it takes (2 or 3); none when the
    // numbers there do not make a record of a known type (indices are not checked).
    static std::optional<SpotRecord> ReadRecord(const std::vector<int>& order, std::size_t at,
                                                std::size_t* length = nullptr);
    // Every record of `order` in turn; reading stops at the first one that is not a record.
    std::vector<SpotRecord> Records() const;

    int PlotCount() const;
    // What the view builds, one step each: pages, level spots, chests and plots.
    int LoadSteps() const;
    // The highest level number on the map; 0 without levels.
    int MaxLv() const;
    const LvSpot* FindLv(int lv) const;
    const ChestSpot* FindChest(int unlock) const;

    // The beds as the view groups them: in the order in which the first plot record of each
    // flower kind appears. Two beds of one kind count as the first of them (its thresholds
    // govern both), and a bed without a listed plot is never shown.
    std::vector<std::size_t> RegisteredBeds() const;

    friend bool operator==(const MapSpots&, const MapSpots&) = default;
};
