/*
 * Reads map drafts from JSON and moves the planned maps' levels, chests and flower plots to the
 * positions the drafts give. LoadFolder collects the drafts through Parse and sets their ids;
 * Files builds the full plan first, then lets Apply overwrite the drafted maps, and only then
 * writes out the file texts, so the summaries come from the final maps. Failures travel back as
 * false or an empty optional, with one message in the caller's error string. Apply matches draft
 * and plan purely by position in order: spot to spot along the trail, bed to bed from low to high.
 */
#include "tools/contentgen/MapDrafts.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <regex>

#include <nlohmann/json.hpp>

#include "tools/contentgen/Catalogue.h"
#include "tools/contentgen/DifficultyCurve.h"

namespace contentgen {

namespace {

using Point = MapPages::Point;

// Returns false on every call, so a bool function can report and leave in one statement; functions
// that return an optional call it and then return nullopt. A null `error` drops the message.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// The whole number at `j`, or a message about it.
bool WholeNumber(const nlohmann::json& j, double& out) {
    if (j.is_number_integer()) {
        out = static_cast<double>(j.get<std::int64_t>());
        return true;
    }
    // A number written with a fraction part passes if its value is whole: 12.0 is taken, 12.5 is
    // refused. On refusal `out` keeps its old value.
    if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
        std::fabs(j.get<double>()) < 1e9) {
        out = j.get<double>();
        return true;
    }
    return false;
}

// Appends the points of the array under `key` to `out`, stopping at the first bad one, so after a
// failure `out` may hold the points before it. An empty array is valid, a missing key is not. The
// message grows with the depth of the check: a bad y in the third spot of Map3.json gives
// "Map3.json: /lvs/2/y: expected a whole number".
bool Points(const nlohmann::json& root, const char* key, const std::string& file, std::vector<Point>& out,
            std::string* error) {
    const std::string at = file + ": /" + key;
    auto it = root.find(key);
    if (it == root.end()) return Fail(error, at + ": missing");
    if (!it->is_array()) return Fail(error, at + ": expected an array of points");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& p = (*it)[i];
        const std::string here = at + "/" + std::to_string(i);
        if (!p.is_object()) return Fail(error, here + ": expected {\"x\": X, \"y\": Y}");
        Point point;
        for (const char* axis : {"x", "y"}) {
            auto v = p.find(axis);
            double value = 0;
            if (v == p.end() || !WholeNumber(*v, value))
                return Fail(error, here + "/" + axis + ": expected a whole number");
            (axis[0] == 'x' ? point.x : point.y) = value;
        }
        out.push_back(point);
    }
    return true;
}

struct Plot {
    Point pos;
    bool front = false;
};

// Single-link groups of plots closer than the link distance, low to high by their middle.
std::vector<std::vector<Plot>> Beds(const std::vector<Plot>& plots) {
    // The bed number of each plot, -1 while it has none.
    std::vector<int> bed(plots.size(), -1);
    int beds = 0;
    for (std::size_t seed = 0; seed < plots.size(); ++seed) {
        if (bed[seed] >= 0) continue;
        bed[seed] = beds;
        // Flood fill from the seed: each plot reached pulls in its own free neighbours. Plots at x
        // 0, 200 and 400 on one height form one bed, though the outer two are 400 apart, because
        // each step of 200 is under kBedLink. A gap of exactly kBedLink does not link.
        std::vector<std::size_t> stack = {seed};
        while (!stack.empty()) {
            const std::size_t at = stack.back();
            stack.pop_back();
            for (std::size_t other = 0; other < plots.size(); ++other)
                if (bed[other] < 0 &&
                    std::hypot(plots[at].pos.x - plots[other].pos.x, plots[at].pos.y - plots[other].pos.y) <
                        MapDrafts::kBedLink) {
                    // Marked when pushed, not when popped, so a plot enters the stack only once.
                    bed[other] = beds;
                    stack.push_back(other);
                }
        }
        ++beds;
    }
    std::vector<std::vector<Plot>> groups(static_cast<std::size_t>(beds));
    for (std::size_t i = 0; i < plots.size(); ++i)
        groups[static_cast<std::size_t>(bed[i])].push_back(plots[i]);
    // This sort has to come before the one over the groups: it puts the lowest plot at the front
    // and the highest at the back, which `middle` relies on. Groups are never empty, since each
    // starts from a seed.
    for (auto& g : groups)
        std::stable_sort(g.begin(), g.end(), [](const Plot& a, const Plot& b) {
            return a.pos.y != b.pos.y ? a.pos.y < b.pos.y : a.pos.x < b.pos.x;
        });
    auto middle = [](const std::vector<Plot>& g) { return (g.front().pos.y + g.back().pos.y) / 2; };
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
        return middle(a) != middle(b) ? middle(a) < middle(b) : a.front().pos.x < b.front().pos.x;
    });
    return groups;
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

std::optional<MapDraft> MapDrafts::Parse(const std::string& text, const std::string& file,
                                         std::string* error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into an ordinary error.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail(error, file + ": not a JSON object");
        return std::nullopt;
    }
    // The id stays 0 here, because the text does not carry it; LoadFolder takes it from the file
    // name.
    MapDraft draft;
    auto bgs = root.find("bgs");
    if (bgs == root.end() || !bgs->is_array() || bgs->empty()) {
        Fail(error, file + ": /bgs: expected an array of page names");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bgs->size(); ++i) {
        if (!(*bgs)[i].is_string()) {
            Fail(error, file + ": /bgs/" + std::to_string(i) + ": expected a page name");
            return std::nullopt;
        }
        draft.bgs.push_back((*bgs)[i].get<std::string>());
    }
    if (!Points(root, "fback", file, draft.fback, error) ||
        !Points(root, "ffront", file, draft.ffront, error) || !Points(root, "lvs", file, draft.lvs, error))
        return std::nullopt;
    return draft;
}

std::optional<std::map<int, MapDraft>> MapDrafts::LoadFolder(const std::string& folder, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Fail(error, "no draft folder " + folder);
        return std::nullopt;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes the same folder report the same first
    // error on each run.
    std::sort(files.begin(), files.end());
    // Without leading zeros a number has just one spelling, so two files in the folder cannot
    // claim the same map.
    static const std::regex kName("Map([1-9][0-9]*)\\.json");
    std::map<int, MapDraft> drafts;
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, kName)) {
            Fail(error, name + ": not a map draft (drafts are named Map<number>.json)");
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto draft = Parse(text, name, error);
        if (!draft) return std::nullopt;
        draft->id = std::stoi(match[1].str());
        drafts.emplace(draft->id, std::move(*draft));
    }
    if (drafts.empty()) {
        Fail(error, "no map draft in " + folder);
        return std::nullopt;
    }
    return drafts;
}

// Both count checks come before the first write, so a refused draft leaves `map` as it was. The
// draft's id must be set beforehand, as the messages build the file name from it.
bool MapDrafts::Apply(const MapDraft& draft, PlannedMap& map, std::string* error) {
    const std::string file = "Map" + std::to_string(draft.id) + ".json";
    // The trail in play order: each level, and its chest after it.
    struct TrailSpot {
        bool chest;
        std::size_t index;
    };
    std::vector<TrailSpot> trail;
    for (std::size_t l = 0; l < map.lvs.size(); ++l) {
        trail.push_back({false, l});
        for (std::size_t c = 0; c < map.chests.size(); ++c)
            if (map.chests[c].unlock == map.lvs[l].lv) trail.push_back({true, c});
    }
    // Spots carry no kind of their own; position alone tells a level from a chest. A map of 20
    // levels and 4 chests needs 24 spots, and one missing would shift all that follow.
    if (draft.lvs.size() != trail.size())
        return Fail(error, file + ": /lvs: " + std::to_string(draft.lvs.size()) + " spots, the map has " +
                               std::to_string(trail.size()) + " (its levels and chests in play order)");

    std::vector<Plot> plots;
    for (const Point& p : draft.fback) plots.push_back({p, false});
    for (const Point& p : draft.ffront) plots.push_back({p, true});
    const std::vector<std::vector<Plot>> beds = Beds(plots);
    if (beds.size() != map.flowers.size())
        return Fail(error, file + ": /fback, /ffront: the flower markers make " +
                               std::to_string(beds.size()) + " beds, the map has " +
                               std::to_string(map.flowers.size()));

    map.bgs = draft.bgs;
    std::vector<double> heights;
    for (std::size_t s = 0; s < trail.size(); ++s) {
        const int x = Round(draft.lvs[s].x), y = Round(draft.lvs[s].y);
        if (trail[s].chest) {
            map.chests[trail[s].index].x = x;
            map.chests[trail[s].index].y = y;
        } else {
            map.lvs[trail[s].index].x = x;
            map.lvs[trail[s].index].y = y;
        }
        heights.push_back(draft.lvs[s].y);
    }

    // Plot records by the trail spot they follow (slot 0: before the first one).
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> slots(trail.size() + 1);
    for (std::size_t g = 0; g < beds.size(); ++g) {
        const std::vector<Plot>& group = beds[g];
        PlannedBed& bed = map.flowers[g];
        // The bed keeps its kind and thresholds from the plan; only its plots are replaced. Plot k
        // of the group becomes plot k of the bed, so the indices in the order records below fit
        // both.
        bed.group.clear();
        const int count = static_cast<int>(group.size());
        for (int k = 0; k < count; ++k) {
            const Plot& p = group[static_cast<std::size_t>(k)];
            bed.group.push_back({MapBuilder::PlotUnlock(bed, k, count), Round(p.pos.x), Round(p.pos.y)});
        }
        const double middle = (group.front().pos.y + group.back().pos.y) / 2;
        // Sorts indices rather than plots, because the group's own order decides the unlocks.
        // Plots at heights 100, 100 and 160 unlock as 0, 1, 2 but are drawn as 2, 0, 1.
        std::vector<std::size_t> drawOrder(group.size());
        std::iota(drawOrder.begin(), drawOrder.end(), 0);
        std::stable_sort(drawOrder.begin(), drawOrder.end(), [&](std::size_t a, std::size_t b) {
            return group[a].pos.y != group[b].pos.y ? group[a].pos.y > group[b].pos.y
                                                    : group[a].pos.x < group[b].pos.x;
        });
        // The slot depends on the middle of the whole bed, not on the plot's height. With spots at
        // 100, 300 and 500 and a middle of 350, back plots get slot 2 (after the second spot) and
        // front plots slot 3 (after the third).
        for (std::size_t k : drawOrder) {
            std::size_t slot = 0;
            if (group[k].front) {
                // Stands if no spot lies above the middle: the plots then follow the last spot.
                slot = trail.size();
                for (std::size_t s = 0; s < heights.size(); ++s)
                    if (heights[s] > middle) {
                        slot = s + 1;
                        break;
                    }
            } else {
                // No break here: the last match in play order wins, even if the trail dips down
                // again. With no match the slot stays 0, ahead of the whole trail.
                for (std::size_t s = 0; s < heights.size(); ++s)
                    if (heights[s] <= middle) slot = s + 1;
            }
            slots[slot].push_back({g, k});
        }
    }
    map.order.clear();
    // Records differ in length: a plot takes three numbers (2, bed, plot), a level or chest two (0
    // or 1, index). Level 0 followed by plot 2 of bed 0 reads 0, 0, 2, 0, 2.
    auto plotRecords = [&](std::size_t slot) {
        for (auto [g, k] : slots[slot]) {
            map.order.push_back(2);
            map.order.push_back(static_cast<int>(g));
            map.order.push_back(static_cast<int>(k));
        }
    };
    plotRecords(0);
    for (std::size_t s = 0; s < trail.size(); ++s) {
        map.order.push_back(trail[s].chest ? 1 : 0);
        map.order.push_back(static_cast<int>(trail[s].index));
        plotRecords(s + 1);
    }
    return true;
}

std::optional<std::map<std::string, std::string>> MapDrafts::Files(int levelCount, std::uint64_t seed,
                                                                   const std::map<int, MapDraft>& drafts,
                                                                   std::string* error) {
    // The stream the full generation gives the maps: forked after the normal levels' (1) and the
    // challenge pools' (10, 11, 12), so undrafted maps come out as they ship. The test that
    // rebuilds the shipped maps from their drafts holds the two to the same order.
    Rng master(seed);
    // The returned generator is dropped on purpose: Fork draws once from the master, and that draw
    // is what moves the later forks to their place.
    master.Fork(1);
    for (int pool = 0; pool < DifficultyCurve::kPools; ++pool)
        master.Fork(10 + static_cast<std::uint64_t>(pool));
    Rng rng = master.Fork(30);
    // Plans all maps before looking at a draft, so the random draws are the same whichever maps
    // are drafted.
    std::vector<PlannedMap> maps = MapBuilder::Build(levelCount, rng);
    for (const auto& [id, draft] : drafts) {
        if (id < 1 || id > static_cast<int>(maps.size())) {
            Fail(error,
                 "Map" + std::to_string(id) + ".json: there are maps 1 to " + std::to_string(maps.size()));
            return std::nullopt;
        }
        if (!Apply(draft, maps[static_cast<std::size_t>(id - 1)], error)) return std::nullopt;
    }
    std::map<std::string, std::string> files;
    for (const PlannedMap& map : maps) files[MapBuilder::MapPath(map.id)] = MapBuilder::MapFile(map);
    files["Json/CfgMaps/FlowersOutPut.json"] = MapBuilder::FlowersOutPutFile(maps);
    files["Json/map_info.json"] = MapBuilder::MapInfoFile(maps);
    files["Json/cfg_flower.json"] = MapBuilder::FlowerFile();
    return files;
}

}  // namespace contentgen
