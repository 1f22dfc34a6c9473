/*
 * Checks the map files against each other and against the levels, themes and map marks, and
 * reports each mismatch with its file and JSON path. AddTo registers the rules around one shared
 * MapContent, which "read map files" fills and the others read, so that rule has to run first. A
 * table or map that did not decode stays empty there, and later rules skip the comparisons that
 * need it. A finding does not end its rule, so one run can collect many.
 */
#include "config/MapContentRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "config/MapReader.h"
#include "engine/resources/Resources.h"

namespace {

// A map page in the layout's units.
constexpr float kPageWidth = 720, kPageHeight = 1280;

using Notes = ContentReader::Notes;

// Calls f(file, map) for every map that decoded, with the file it came from.
template <class F>
void ForEachMap(const MapContent& maps, F&& f) {
    // Entry i belongs to file number i + 1. Empty entries are passed over but keep their place, so
    // the numbers of later maps stay right.
    for (std::size_t i = 0; i < maps.maps.size(); ++i)
        if (maps.maps[i])
            f(MapReader::MapFile(static_cast<int>(i) + 1), *maps.maps[i], static_cast<int>(i) + 1);
}

std::string Join(const std::vector<int>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
    return out + "]";
}

// Counts the file and passes its notes on even when decoding failed, then fills `slot` or reports
// the error. On failure `slot` stays empty, which is how later rules know to leave that file out.
template <class T>
bool Keep(ContentCheck& check, ContentResult<T> result, const Notes& notes, std::optional<T>& slot) {
    ++check.nFilesRead;
    for (const auto& note : notes) check.Report(note);
    if (!result) {
        check.Report(result.Error());
        return false;
    }
    slot = std::move(result).Value();
    return true;
}

// A decimal integer and nothing else.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    // The whole text has to be used up: "12" gives 12, while "12a", "+5", " 7" and a number too
    // large for int give nothing.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Where a spot is declared in its map file.
std::string SpotPath(const SpotRecord& record) {
    // The path is built from the root one member or index at a time; plot 0 of bed 2 becomes
    // flowers, 2, group, 0. Record numbers count from 0, as JSON indices do.
    const JsonPath root;
    switch (record.type) {
        case MapSpotType::Lv: {
            const JsonPath lvs = root.Key("lvs");
            return lvs.Index(static_cast<std::size_t>(record.index)).ToString();
        }
        case MapSpotType::Chest: {
            const JsonPath chests = root.Key("chests");
            return chests.Index(static_cast<std::size_t>(record.index)).ToString();
        }
        case MapSpotType::Flower: {
            const JsonPath flowers = root.Key("flowers");
            const JsonPath bed = flowers.Index(static_cast<std::size_t>(record.index));
            const JsonPath group = bed.Key("group");
            return group.Index(static_cast<std::size_t>(record.plot)).ToString();
        }
    }
    return {};
}

std::string SpotName(const SpotRecord& record) {
    switch (record.type) {
        case MapSpotType::Lv:
            return "level spot " + std::to_string(record.index);
        case MapSpotType::Chest:
            return "chest " + std::to_string(record.index);
        case MapSpotType::Flower:
            return "plot " + std::to_string(record.plot) + " of bed " + std::to_string(record.index);
    }
    return {};
}

// The marks of `list` (a member of Json/map_info) against the levels the maps have.
void CompareMarks(ContentCheck& check, const std::vector<int>& marks, std::string_view member,
                  const std::map<int, std::string>& levels, std::string_view what) {
    const std::string_view file = ContentReader::kMapInfoFile;
    const JsonPath root;
    const JsonPath list = root.Key(member);
    // Compares in both directions. With marks 5 and 12 and map levels 5 and 9, mark 12 is reported
    // at its own index, and level 9 at the list as a whole, since it has no entry to point to.
    std::set<int> marked;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        marked.insert(marks[k]);
        if (!levels.contains(marks[k]))
            check.Report(file, list.Index(k).ToString(),
                         "no map has " + std::string(what) + " at level " + std::to_string(marks[k]));
    }
    for (const auto& [level, mapFile] : levels)
        if (!marked.contains(level))
            check.Report(file, list.ToString(),
                         "level " + std::to_string(level) + " has " + std::string(what) + " in " + mapFile +
                             " but no mark here");
}

}  // namespace

void MapContentRules::AddTo(ContentValidator& validator) {
    // Each rule's function holds a copy of this pointer, so the tables outlive AddTo and last as
    // long as the rules do.
    auto maps = std::make_shared<MapContent>();
    validator.AddRule("read map files", [maps](ContentCheck& check) { ReadFiles(check, *maps); });
    validator.AddRule("map spots", [maps](ContentCheck& check) { Spots(check, *maps); });
    validator.AddRule("map levels", [maps](ContentCheck& check) { Levels(check, *maps); });
    validator.AddRule("map flowers", [maps](ContentCheck& check) { Flowers(check, *maps); });
    validator.AddRule("map output", [maps](ContentCheck& check) { Output(check, *maps); });
    validator.AddRule("map chests", [maps](ContentCheck& check) { Chests(check, *maps); });
    validator.AddRule("map marks", [maps](ContentCheck& check) { Marks(check, *maps); });
}

void MapContentRules::ReadFiles(ContentCheck& check, MapContent& maps) {
    // Starts from nothing, because the maps are appended below and a second run would otherwise
    // add to those of the first.
    maps = MapContent{};
    {
        // Each file gets its own notes, so that Keep does not report those of an earlier file
        // again.
        Notes notes;
        Keep(check, MapReader::LoadFlowers(&notes), notes, maps.fCfgs);
    }
    {
        Notes notes;
        Keep(check, MapReader::LoadFlowersOutPut(&notes), notes, maps.fOutputCfgs);
    }
    // Without the tuning, the maps are the files found from Map1 on.
    const auto& cfg = check.content.pConfigurer;
    // The 0 goes unused without the tuning, since the loop then runs until a file is missing.
    const int expected = cfg ? cfg->nMaxMapNum : 0;
    for (int id = 1; cfg ? id <= expected : true; ++id) {
        Notes notes;
        auto map = MapReader::LoadMap(id, &notes);
        // Just a missing file ends the search. A map that exists but does not decode is kept as an
        // empty entry, and the next number is tried. With the tuning, a missing file is an error
        // and goes to Keep like the others.
        if (!cfg && !map && map.Error().eKind == ContentError::Kind::MissingFile) break;
        // The entry is added before the outcome is known, so that a failed map still takes its
        // place and entry i remains map i + 1.
        Keep(check, std::move(map), notes, maps.maps.emplace_back());
    }
    // Looks one file past the configured count: with nMaxMapNum 5, a file for map 6 is reported.
    if (cfg && engine::Resources::Locate(MapReader::MapFile(expected + 1), {".json", ".txt"}))
        check.Report(
            MapReader::MapFile(expected + 1), "",
            "Json/Configurer has nMaxMapNum " + std::to_string(expected) + ", so this map is never shown");
}

// Works on one map at a time: first the pages and their pictures, then `order` against the
// declared spots, and last the positions. The lookup built from `order` serves both the check for
// repeats and the check for spots left out.
void MapContentRules::Spots(ContentCheck& check, const MapContent& maps) {
    const JsonPath root;
    ForEachMap(maps, [&](const std::string& file, const MapSpots& map, int) {
        if (map.bgs.empty()) check.Report(file, "/bgs", "the map has no pages");
        const JsonPath bgs = root.Key("bgs");
        for (std::size_t i = 0; i < map.bgs.size(); ++i)
            if (!engine::Resources::Locate("MapBgs/" + map.bgs[i], {".png"}))
                check.Report(file, bgs.Index(i).ToString(), "no page picture MapBgs/" + map.bgs[i]);

        // Where each spot is first listed, by its record.
        std::map<std::tuple<int, int, int>, std::size_t> listed;
        const JsonPath order = root.Key("order");
        // `at` is the position in `order` where a record starts, and `length` is how many entries
        // ReadRecord used for it. Adding them gives the start of the next record.
        std::size_t at = 0, length = 0;
        while (auto record = MapSpots::ReadRecord(map.order, at, &length)) {
            const auto key = std::make_tuple(static_cast<int>(record->type), record->index, record->plot);
            // emplace keeps the position of the first listing, so a third listing is also reported
            // against the first and not the second.
            auto [it, added] = listed.emplace(key, at);
            if (!added)
                check.Report(file, order.Index(at).ToString(),
                             SpotName(*record) + " is listed again (first at " +
                                 order.Index(it->second).ToString() + "): the view would create it twice");
            at += length;
        }
        // Works from the declared spots towards `order`, so it finds spots that the loop above
        // cannot see.
        auto requireListed = [&](const SpotRecord& record) {
            if (!listed.contains({static_cast<int>(record.type), record.index, record.plot}))
                check.Report(file, SpotPath(record),
                             SpotName(record) + " is not listed in order, so it is never shown");
        };
        // Level spots and chests have no plots and are looked up with plot 0, which relies on
        // ReadRecord giving them plot 0 as well.
        for (std::size_t i = 0; i < map.lvs.size(); ++i)
            requireListed({MapSpotType::Lv, static_cast<int>(i), 0});
        for (std::size_t i = 0; i < map.chests.size(); ++i)
            requireListed({MapSpotType::Chest, static_cast<int>(i), 0});
        for (std::size_t g = 0; g < map.flowers.size(); ++g)
            for (std::size_t k = 0; k < map.flowers[g].group.size(); ++k)
                requireListed({MapSpotType::Flower, static_cast<int>(g), static_cast<int>(k)});

        // A spot past the edge of its pages is never seen (a marker dragged off a draft).
        const float top = kPageHeight * static_cast<float>(map.bgs.size());
        auto requireOnMap = [&](const SpotRecord& record, engine::Vec2 pos) {
            // The edges themselves are allowed. With two pages `top` is 2560, so a spot at y 2560
            // passes and one at 2561 is reported.
            if (std::fabs(pos.x) > kPageWidth / 2 || pos.y < 0 || pos.y > top)
                check.Report(file, SpotPath(record) + "/pos",
                             SpotName(record) + " stands off the map (x from -360 to 360, y from 0 to " +
                                 std::to_string(static_cast<int>(top)) + ")");
        };
        for (std::size_t i = 0; i < map.lvs.size(); ++i)
            requireOnMap({MapSpotType::Lv, static_cast<int>(i), 0}, map.lvs[i].pos);
        for (std::size_t i = 0; i < map.chests.size(); ++i)
            requireOnMap({MapSpotType::Chest, static_cast<int>(i), 0}, map.chests[i].pos);
        for (std::size_t g = 0; g < map.flowers.size(); ++g)
            for (std::size_t k = 0; k < map.flowers[g].group.size(); ++k)
                requireOnMap({MapSpotType::Flower, static_cast<int>(g), static_cast<int>(k)},
                             map.flowers[g].group[k].pos);
    });
}

// Runs twice over the maps: first for ids and unbroken numbering, which needs the map files alone,
// then for the range of the numbers, which needs the level table. The first pass leaves in
// `expected` the number after the last level seen, and the final check builds on it.
void MapContentRules::Levels(ContentCheck& check, const MapContent& maps) {
    const JsonPath root;
    const JsonPath lvs = root.Key("lvs");
    // The level after the previous map's last; unknown after a map that did not decode.
    int expected = 1;
    bool known = true;
    for (std::size_t m = 0; m < maps.maps.size(); ++m) {
        if (!maps.maps[m]) {
            // How many levels the unread map holds is unknown, so the first level of the next map
            // is taken as it stands and numbering goes on from there.
            known = false;
            continue;
        }
        const MapSpots& map = *maps.maps[m];
        const int id = static_cast<int>(m) + 1;
        const std::string file = MapReader::MapFile(id);
        if (map.id != id)
            check.Report(
                file, "/id",
                "the map of this file has id " + std::to_string(id) + ", got " + std::to_string(map.id));
        if (map.lvs.empty()) check.Report(file, "/lvs", "the map has no levels");
        for (std::size_t i = 0; i < map.lvs.size(); ++i) {
            const JsonPath spot = lvs.Index(i);
            const int lv = map.lvs[i].lv;
            if (known && lv != expected)
                check.Report(file, spot.Key("lv").ToString(),
                             "level numbers run on across the maps: expected " + std::to_string(expected) +
                                 ", got " + std::to_string(lv));
            // Follows the number found, not the one expected, so one gap gives one report: for 1,
            // 2, 4, 5 the 4 is reported and the 5 passes.
            expected = lv + 1;
            known = true;
        }
    }
    const auto& levels = check.content.ltLevels;
    // Without the level table there is nothing to compare the numbers with, and the numbering
    // above has been checked by now.
    if (!levels) return;
    const int count = static_cast<int>(levels->size());
    // Level lv is entry lv - 1 of the table, so the numbers from 1 to `count` are valid.
    ForEachMap(maps, [&](const std::string& file, const MapSpots& map, int) {
        for (std::size_t i = 0; i < map.lvs.size(); ++i)
            if (map.lvs[i].lv > count || map.lvs[i].lv < 1) {
                const JsonPath spot = lvs.Index(i);
                check.Report(file, spot.Key("lv").ToString(),
                             "level " + std::to_string(map.lvs[i].lv) + " is not in " +
                                 std::string(ContentReader::kLevelFile) + " (" + std::to_string(count) +
                                 " levels)");
            }
    });
    // Only with every map read is the last map's last level the game's last level.
    if (!maps.AllMapsRead() || maps.maps.empty()) return;
    // If the numbering ended with `expected` at 41 and the table has 50 levels, the maps stop at
    // 40 and the report goes to the last map's file. Maps that run past the table were reported by
    // the pass above.
    if (expected - 1 < count)
        check.Report(MapReader::MapFile(static_cast<int>(maps.maps.size())), "",
                     "the maps end at level " + std::to_string(expected - 1) + ", but " +
                         std::string(ContentReader::kLevelFile) + " has " + std::to_string(count) +
                         " levels");
}

// Checks the table of flower kinds first and then the beds of each map. The beds are still checked
// without the table, except for whether their kind exists.
void MapContentRules::Flowers(ContentCheck& check, const MapContent& maps) {
    const JsonPath root;
    if (maps.fCfgs) {
        const std::string_view file = MapReader::kFlowerFile;
        if (maps.fCfgs->empty()) check.Report(file, "", "there are no flower kinds");
        for (std::size_t k = 0; k < maps.fCfgs->size(); ++k) {
            const FlowerCfg& cfg = (*maps.fCfgs)[k];
            const JsonPath at = root.Index(k);
            // The harvest picks a kind by position, the beds by id: the two must agree.
            if (cfg.id != static_cast<int>(k) + 1)
                check.Report(file, at.Key("id").ToString(),
                             "kinds are listed in id order from 1: expected " + std::to_string(k + 1) +
                                 ", got " + std::to_string(cfg.id));
            if (cfg.prefab.empty()) check.Report(file, at.Key("prefab").ToString(), "empty template name");
            if (cfg.price < 0)
                check.Report(file, at.Key("price").ToString(),
                             "must not be negative, got " + std::to_string(cfg.price));
        }
    }
    ForEachMap(maps, [&](const std::string& file, const MapSpots& map, int) {
        const JsonPath flowers = root.Key("flowers");
        // Maps each kind to the first bed of this map that grows it; the same kind on another map
        // is no conflict.
        std::map<int, std::size_t> kinds;
        for (std::size_t g = 0; g < map.flowers.size(); ++g) {
            const FlowersSpot& bed = map.flowers[g];
            const JsonPath at = flowers.Index(g);
            // Skipped when the flower table did not decode, since otherwise each bed would be
            // reported as having an unknown kind.
            if (maps.fCfgs && std::none_of(maps.fCfgs->begin(), maps.fCfgs->end(),
                                           [&](const FlowerCfg& cfg) { return cfg.id == bed.fId; }))
                check.Report(file, at.Key("fId").ToString(),
                             "no flower kind " + std::to_string(bed.fId) + " in " +
                                 std::string(MapReader::kFlowerFile));
            auto [it, added] = kinds.emplace(bed.fId, g);
            if (!added)
                check.Report(file, at.Key("fId").ToString(),
                             "bed " + std::to_string(it->second) + " has the same kind " +
                                 std::to_string(bed.fId) +
                                 ": the map shows both as one bed with that bed's thresholds");
            // The second level has to be strictly later: 10 and 10 is reported, 10 and 11 passes.
            if (bed.unlock[0] >= bed.unlock[1])
                check.Report(file, at.Key("unlock").ToString(),
                             "the bed is shown after level " + std::to_string(bed.unlock[0]) +
                                 ", so it can only be grown from a later level, got " +
                                 std::to_string(bed.unlock[1]));
            if (bed.group.empty()) check.Report(file, at.Key("group").ToString(), "the bed has no plots");
        }
    });
}

// Recomputes from the map files what each entry of the harvest table states (last level, kinds,
// gold) and reports where the two differ.
void MapContentRules::Output(ContentCheck& check, const MapContent& maps) {
    if (!maps.fOutputCfgs) return;
    const std::string_view file = MapReader::kFlowersOutPutFile;
    const auto& outputs = *maps.fOutputCfgs;
    const JsonPath root;
    // A map file that is missing or broken has been reported already.
    if (maps.AllMapsRead() && outputs.size() != maps.maps.size())
        check.Report(file, "",
                     "one entry per map: there are " + std::to_string(maps.maps.size()) + " maps, found " +
                         std::to_string(outputs.size()) + " entries");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const FlowersOutPut& entry = outputs[i];
        const JsonPath at = root.Index(i);
        // Entries are matched to maps by position, so a wrong id is reported but does not change
        // which map the entry is compared with.
        if (entry.id != static_cast<int>(i) + 1)
            check.Report(file, at.Key("id").ToString(),
                         "entry " + std::to_string(i) + " describes map " + std::to_string(i + 1) +
                             ", got id " + std::to_string(entry.id));
        // An entry past the last map, or one whose map did not decode, has nothing to be compared
        // with. Its id has been checked already.
        if (i >= maps.maps.size() || !maps.maps[i]) continue;
        const MapSpots* map = &*maps.maps[i];
        const std::string mapFile = MapReader::MapFile(static_cast<int>(i) + 1);
        if (entry.maxLv != map->MaxLv())
            check.Report(file, at.Key("maxLv").ToString(),
                         "the last level of " + mapFile + " is " + std::to_string(map->MaxLv()) + ", got " +
                             std::to_string(entry.maxLv));
        // Kinds are compared in the order of the map's beds, so an entry with the right kinds in
        // another order is reported too.
        std::vector<int> kinds;
        for (const FlowersSpot& bed : map->flowers) kinds.push_back(bed.fId);
        if (entry.fId != kinds)
            check.Report(file, at.Key("fId").ToString(),
                         "the beds of " + mapFile + " grow " + Join(kinds) + ", got " + Join(entry.fId));
        if (!maps.fCfgs) continue;
        // The whole map at each harvest: every bed as the view groups them, fully grown.
        int gold = 0;
        // Each registered bed adds the price of its kind once, however many plots it has: kinds
        // priced 10 and 25 give 35. A kind missing from the table adds nothing here, as the
        // flowers rule reports it.
        for (std::size_t g : map->RegisteredBeds())
            for (const FlowerCfg& cfg : *maps.fCfgs)
                if (cfg.id == map->flowers[g].fId) gold += cfg.price;
        if (entry.output != gold)
            check.Report(file, at.Key("output").ToString(),
                         "the grown beds of " + mapFile + " yield " + std::to_string(gold) + ", got " +
                             std::to_string(entry.output));
    }
}

// Checks each chest's reward according to its type, then its unlock level against the map's own
// levels and against the chests seen so far on any map.
void MapContentRules::Chests(ContentCheck& check, const MapContent& maps) {
    const JsonPath root;
    const auto& themes = check.content.ltThemes;
    // Declared outside the loop over the maps, so two chests on different maps with the same
    // unlock level are found as well.
    std::map<int, std::string> seen;  // unlock level -> the file of its first chest
    ForEachMap(maps, [&](const std::string& file, const MapSpots& map, int) {
        const JsonPath chests = root.Key("chests");
        int firstLv = 0;
        // Takes the lowest level number instead of the first entry, so the order of the spots does
        // not matter. 0 stands for none seen yet, which works because levels count from 1.
        for (const LvSpot& spot : map.lvs) firstLv = firstLv == 0 ? spot.lv : std::min(firstLv, spot.lv);
        for (std::size_t i = 0; i < map.chests.size(); ++i) {
            const ChestSpot& chest = map.chests[i];
            const JsonPath at = chests.Index(i);
            const std::string reward = at.Key("reward").ToString();
            switch (chest.cType) {
                case ChestType::None:
                    check.Report(file, at.Key("cType").ToString(), "a chest of type 0 (None) holds nothing");
                    break;
                case ChestType::Theme: {
                    // Theme numbers count from 1. The upper limit is tested just when the theme
                    // table decoded; without it, a number of 1 or more passes.
                    const auto theme = Decimal(chest.reward);
                    if (!theme)
                        check.Report(
                            file, reward,
                            "a theme chest's reward is a theme number, got \"" + chest.reward + "\"");
                    else if (*theme < 1 || (themes && *theme > static_cast<int>(themes->size())))
                        check.Report(file, reward,
                                     "theme number " + std::to_string(*theme) + " is not in " +
                                         std::string(ContentReader::kThemeFile));
                    break;
                }
                case ChestType::Gold: {
                    std::vector<int> numbers;
                    bool ok = true;
                    std::string_view rest = chest.reward;
                    // Cuts the reward at its commas: "3,50" gives 3, then "50" has no comma, is
                    // read whole and ends the loop. An empty piece, as after the comma in "3,", is
                    // no number and makes the reward invalid.
                    while (ok) {
                        const std::size_t comma = rest.find(',');
                        const auto number = Decimal(rest.substr(0, comma));
                        ok = number.has_value();
                        if (ok) numbers.push_back(*number);
                        if (comma == std::string_view::npos) break;
                        rest.remove_prefix(comma + 1);
                    }
                    // The size is tested before numbers[1] is read below, so a reward with one
                    // number ends in this message.
                    if (!ok || numbers.size() < 2)
                        check.Report(
                            file, reward,
                            "a gold chest's reward is comma-separated integers, the second the gold, got \"" +
                                chest.reward + "\"");
                    else if (numbers[1] <= 0)
                        check.Report(file, reward,
                                     "the chest grants no gold (" + std::to_string(numbers[1]) + ")");
                    break;
                }
            }
            // A map without levels has no range to test against, and the levels rule reports it.
            if (!map.lvs.empty() && (chest.unlock < firstLv || chest.unlock > map.MaxLv()))
                check.Report(file, at.Key("unlock").ToString(),
                             "the chest opens after level " + std::to_string(chest.unlock) +
                                 ", which is not on this map (levels " + std::to_string(firstLv) + " to " +
                                 std::to_string(map.MaxLv()) + ")");
            // The unlock level is the chest's identity in the save.
            auto [it, added] = seen.emplace(chest.unlock, file);
            // The first chest with this unlock level keeps its entry, so later ones are reported
            // against its file, which may be the same map.
            if (!added)
                check.Report(file, at.Key("unlock").ToString(),
                             "a chest of " + it->second + " also opens after level " +
                                 std::to_string(chest.unlock) + ": both would share the saved key Chest" +
                                 std::to_string(chest.unlock));
        }
    });
}

void MapContentRules::Marks(ContentCheck& check, const MapContent& maps) {
    const auto& info = check.content.pMapInfo;
    // A map that did not decode would make the marks for its levels look wrong, so the comparison
    // waits until each map has been read.
    if (!info || !maps.AllMapsRead()) return;
    // Both collect level numbers with the file they come from, in the form CompareMarks takes. If
    // two chests share a level, the first file is kept and one mark is enough for both.
    std::map<int, std::string> chests, reaps;
    ForEachMap(maps, [&](const std::string& file, const MapSpots& map, int) {
        for (const ChestSpot& chest : map.chests) chests.emplace(chest.unlock, file);
        for (const LvSpot& spot : map.lvs)
            if (spot.lType == LvType::OutputTime) reaps.emplace(spot.lv, file);
    });
    CompareMarks(check, info->chest, "chest", chests, "a chest");
    CompareMarks(check, info->reap, "reap", reaps, "an OutputTime level");
}
