/*
 * Plans the maps of the game and writes them out as JSON text. For each map, Build picks random
 * pages, spaces levels and chests evenly along the trail they form, places flower beds in the
 * pages' gardens, and then merges everything by height into one flat order list. That list refers
 * to levels, chests and beds by their position in the map's vectors, so the vectors must keep
 * their order from planning to output. The file functions only read the finished plans, apart from
 * the flower file, which comes from constants.
 */
#include "tools/contentgen/MapBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/contentgen/JsonText.h"

namespace contentgen {

namespace {

using Json = JsonText::Json;
using Point = MapPages::Point;

// Build takes one height per level and chest without a bounds check, so this must cover a full
// map. The division is exact only if kLevelsPerMap is a multiple of kChestEvery; 20 levels with a
// chest every 5 would need 24 spots.
constexpr int kSpotsPerMap = Catalogue::kLevelsPerMap + Catalogue::kLevelsPerMap / Catalogue::kChestEvery;

// Heights of `count` points evenly spaced along the trail of a map's pages, `spacing` apart
// from its start.
std::vector<double> AlongTrail(const std::vector<int>& pages, double start, double spacing, int count) {
    // Climbs in small steps of height and adds up the slanted distance, so spots on a winding
    // stretch lie closer in height than on a straight one.
    std::vector<double> heights;
    double y = start, walked = 0, target = 0;
    constexpr double kStep = 0.25;
    while (static_cast<int>(heights.size()) < count) {
        if (walked >= target) {
            heights.push_back(y);
            // Adds to the target and not to the distance walked, so the small overshoot of one
            // spot is not passed on to the next.
            target += spacing;
            continue;
        }
        const double dx = MapPages::TrailX(pages, y + kStep) - MapPages::TrailX(pages, y);
        walked += std::hypot(dx, kStep);
        y += kStep;
    }
    return heights;
}

// Uses the same step as AlongTrail, so the spacing derived from this length fits the distance
// measured there.
double TrailLength(const std::vector<int>& pages, double from, double to) {
    double length = 0;
    constexpr double kStep = 0.25;
    for (double y = from; y < to; y += kStep)
        length += std::hypot(MapPages::TrailX(pages, y + kStep) - MapPages::TrailX(pages, y), kStep);
    return length;
}

// Plot places around a garden's centre, bottom row first, left to right.
std::vector<Point> PlotOffsets(int plots) {
    // The order counts: PlotUnlock gives index 0 the lowest level, so the bottom row opens first.
    // Any count other than 3 gets the four-plot layout.
    if (plots == 3) return {{0, -40}, {-78, 40}, {78, 40}};
    return {{-78, -40}, {78, -40}, {-78, 40}, {78, 40}};
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

Json Pos(int x, int y) {
    Json pos = Json::object();
    pos["x"] = x;
    pos["y"] = y;
    return pos;
}

}  // namespace

// The plan depends on the order of draws from `rng`: pages, flower kinds, then a plot count per
// bed kept. An added or moved draw changes everything planned after it.
std::vector<PlannedMap> MapBuilder::Build(int levelCount, Rng& rng) {
    std::vector<PlannedMap> maps;
    const double top = kPagesPerMap * MapPages::kHeight - kLastSpotGap;

    for (int id = 1; id <= MapCount(levelCount); ++id) {
        PlannedMap map;
        map.id = id;
        const int first = (id - 1) * Catalogue::kLevelsPerMap;  // the level before the map's first
        // The final map may be short: with 20 levels a map and 45 in all, the third has first = 40
        // and last = 45.
        const int last = std::min(levelCount, first + Catalogue::kLevelsPerMap);
        map.maxLv = last;

        std::vector<int> pages(MapPages::kKinds);
        std::iota(pages.begin(), pages.end(), 1);
        rng.Shuffle(pages);
        // Keeping the front of a shuffled list gives distinct pages within a map. It needs
        // kPagesPerMap to be no larger than kKinds, or the resize would append page 0.
        pages.resize(kPagesPerMap);
        for (int page : pages) map.bgs.push_back("page_" + std::to_string(page));
        // The spots stand evenly along this map's own trail.
        const double spacing = TrailLength(pages, kFirstSpotY, top) / (kSpotsPerMap - 1);
        // Spaced for a full map even when this one is short, so a short map fills only the lower
        // part of its trail.
        const std::vector<double> heights = AlongTrail(pages, kFirstSpotY, spacing, kSpotsPerMap);

        // The trail: levels, and a chest after every kChestEvery-th level.
        struct PathSpot {
            bool chest;
            std::size_t index;
            double y;
        };
        std::vector<PathSpot> path;
        // Shared by levels and chests, so a chest takes the next height after its level and pushes
        // later levels up.
        std::size_t step = 0;
        for (int lv = first + 1; lv <= last; ++lv) {
            const double y = heights[step++];
            // Type 1 marks one level per map, counted from the map's start; MapInfoFile collects
            // these as "reap".
            const int type = lv - first == Catalogue::kReapAt ? 1 : 0;
            map.lvs.push_back({lv, type, Round(MapPages::TrailX(pages, y)), Round(y)});
            path.push_back({false, map.lvs.size() - 1, y});
            if (lv % Catalogue::kChestEvery == 0) {
                const double cy = heights[step++];
                // The larger or smaller amount hangs on the last level of a full map, so a short
                // map does not reach kLastChestGold.
                const int gold = lv == first + Catalogue::kLevelsPerMap ? kLastChestGold : kChestGold;
                map.chests.push_back(
                    {2, lv, "0," + std::to_string(gold), Round(MapPages::TrailX(pages, cy)), Round(cy)});
                path.push_back({true, map.chests.size() - 1, cy});
            }
        }

        // The gardens of the chosen pages, low to high; the first, a middle and the last take a bed.
        std::vector<Point> gardens;
        for (int p = 0; p < kPagesPerMap; ++p)
            for (int g = 0; g < 2; ++g)
                if (MapPages::HasGarden(pages[static_cast<std::size_t>(p)], g))
                    gardens.push_back(
                        {MapPages::kGardens[static_cast<std::size_t>(g)].x,
                         MapPages::kGardens[static_cast<std::size_t>(g)].y + p * MapPages::kHeight});
        std::sort(gardens.begin(), gardens.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
        // Needs at least one garden on the chosen pages. Five gardens give indices 0, 2 and 4,
        // four give 0, 1 and 3; with fewer than three, beds share a site.
        const std::array<Point, kBedsPerMap> sites = {gardens.front(), gardens[(gardens.size() - 1) / 2],
                                                      gardens.back()};
        std::vector<int> kinds(kFlowerKinds);
        std::iota(kinds.begin(), kinds.end(), 1);
        rng.Shuffle(kinds);
        // Runs parallel to map.flowers, not to `sites`: a skipped bed adds to neither, so the same
        // index fits both below.
        std::vector<Point> bedSites;
        for (int b = 0; b < kBedsPerMap; ++b) {
            PlannedBed bed;
            bed.fId = kinds[static_cast<std::size_t>(b)];
            bed.unlock = {first + kBedThresholds[static_cast<std::size_t>(b)][0],
                          first + kBedThresholds[static_cast<std::size_t>(b)][1]};
            // A bed the levels never reach is left out.
            if (bed.unlock[0] >= last) continue;
            const int plots = rng.Between(3, 4);
            const std::vector<Point> offsets = PlotOffsets(plots);
            for (int k = 0; k < plots; ++k) {
                const int unlock = PlotUnlock(bed, k, plots);
                const Point& o = offsets[static_cast<std::size_t>(k)];
                bed.group.push_back({unlock, Round(sites[static_cast<std::size_t>(b)].x + o.x),
                                     Round(sites[static_cast<std::size_t>(b)].y + o.y)});
            }
            // Adds the flower's price once per bed, whatever its number of plots. Flower ids start
            // at 1, the price table at 0.
            map.output += kPrices[static_cast<std::size_t>(bed.fId - 1)];
            map.flowers.push_back(std::move(bed));
            bedSites.push_back(sites[static_cast<std::size_t>(b)]);
        }

        // Spot records: the trail in play order, each bed after the last trail spot below it.
        struct Entry {
            double y;
            bool bed;
            std::size_t index;
        };
        std::vector<Entry> entries;
        for (std::size_t s = 0; s < path.size(); ++s) entries.push_back({path[s].y, false, s});
        for (std::size_t g = 0; g < map.flowers.size(); ++g) entries.push_back({bedSites[g].y, true, g});
        // Trail spots were added first, so the stable sort puts a spot before a bed at the same
        // height.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.y < b.y; });
        for (const Entry& e : entries) {
            if (!e.bed) {
                // Records differ in length: 0 or 1 with an index for a level or chest, but 2 with
                // a bed and a plot index for a plot. A reader must look at the first number to
                // know how many follow.
                map.order.push_back(path[e.index].chest ? 1 : 0);
                map.order.push_back(static_cast<int>(path[e.index].index));
                continue;
            }
            const std::vector<PlannedPlot>& group = map.flowers[e.index].group;
            std::vector<std::size_t> plots(group.size());
            std::iota(plots.begin(), plots.end(), 0);
            // Upper row first, then left to right. Only the sequence changes, and the stored
            // number is still the index in the group: four plots come out as 2, 3, 0, 1.
            std::stable_sort(plots.begin(), plots.end(), [&](std::size_t a, std::size_t b) {
                return group[a].y != group[b].y ? group[a].y > group[b].y : group[a].x < group[b].x;
            });
            for (std::size_t k : plots) {
                map.order.push_back(2);
                map.order.push_back(static_cast<int>(e.index));
                map.order.push_back(static_cast<int>(k));
            }
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

// Spreads the plots evenly from the bed's first level to two before its second: {10, 22} with four
// plots gives 10, 13, 17 and 20. A single plot takes the first level, which avoids dividing by
// zero.
int MapBuilder::PlotUnlock(const PlannedBed& bed, int k, int plots) {
    const int lastSeedling = bed.unlock[1] - 2;
    const double share = plots > 1 ? static_cast<double>(k) / (plots - 1) : 0.0;
    return bed.unlock[0] + Round(share * (lastSeedling - bed.unlock[0]));
}

std::string MapBuilder::MapPath(int id) {
    return "Json/CfgMaps/Map" + std::to_string(id) + ".json";
}

// Writes each list in planning order, as the numbers in "order" are positions in these lists.
std::string MapBuilder::MapFile(const PlannedMap& map) {
    std::vector<Json> lvs, chests, flowers;
    for (const PlannedLevel& l : map.lvs) {
        Json j = Json::object();
        j["lv"] = l.lv;
        j["lType"] = l.lType;
        j["pos"] = Pos(l.x, l.y);
        lvs.push_back(std::move(j));
    }
    for (const PlannedChest& c : map.chests) {
        Json j = Json::object();
        j["cType"] = c.cType;
        j["unlock"] = c.unlock;
        j["reward"] = c.reward;
        j["pos"] = Pos(c.x, c.y);
        chests.push_back(std::move(j));
    }
    for (const PlannedBed& bed : map.flowers) {
        Json group = Json::array();
        for (const PlannedPlot& p : bed.group) {
            Json plot = Json::object();
            plot["unlock"] = p.unlock;
            plot["pos"] = Pos(p.x, p.y);
            group.push_back(std::move(plot));
        }
        Json j = Json::object();
        j["fId"] = bed.fId;
        j["unlock"] = bed.unlock;
        j["group"] = std::move(group);
        flowers.push_back(std::move(j));
    }
    return JsonText::Sections({{"id", map.id}, {"bgs", map.bgs}, {"order", map.order}},
                              {{"lvs", lvs}, {"chests", chests}, {"flowers", flowers}});
}

// Takes its prices from the same table as map.output, so a changed price alters both this file and
// the totals per map.
std::string MapBuilder::FlowerFile() {
    std::vector<Json> records;
    for (int k = 1; k <= kFlowerKinds; ++k) {
        Json j = Json::object();
        j["id"] = k;
        j["prefab"] = "Flower" + std::to_string(k);
        j["skin"] = "0";
        j["price"] = kPrices[static_cast<std::size_t>(k - 1)];
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string MapBuilder::FlowersOutPutFile(const std::vector<PlannedMap>& maps) {
    std::vector<Json> records;
    for (const PlannedMap& map : maps) {
        // Made an array from the start, so a map without beds still writes a list.
        Json kinds = Json::array();
        for (const PlannedBed& bed : map.flowers) kinds.push_back(bed.fId);
        Json j = Json::object();
        j["id"] = map.id;
        j["maxLv"] = map.maxLv;
        j["fId"] = std::move(kinds);
        j["output"] = map.output;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

// Joins all maps into two flat lists of level numbers, which rise throughout because maps and
// their levels are planned in ascending order.
std::string MapBuilder::MapInfoFile(const std::vector<PlannedMap>& maps) {
    Json chest = Json::array(), reap = Json::array();
    for (const PlannedMap& map : maps) {
        for (const PlannedChest& c : map.chests) chest.push_back(c.unlock);
        for (const PlannedLevel& l : map.lvs)
            if (l.lType == 1) reap.push_back(l.lv);
    }
    Json j = Json::object();
    j["chest"] = std::move(chest);
    j["reap"] = std::move(reap);
    return j.dump() + "\n";
}

}  // namespace contentgen
