/*
 * Loads the flower and map tables and answers lookups over them, while layouts are decoded on
 * request and not kept. Init has to succeed before the lookups can find anything; until then they
 * answer with null, 0 or map 1. The shown and highest map ids are read through pointers at each
 * call, so the answers follow the current progress.
 */
#include "map/model/MapsMgr.h"

#include "config/MapReader.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"

bool MapsMgr::Init(ContentError* error) {
    fCfgs.clear();
    fOutputCfgs.clear();
    auto flowers = MapReader::LoadFlowers();
    if (!flowers) {
        if (error) *error = flowers.Error();
        return false;
    }
    auto outputs = MapReader::LoadFlowersOutPut();
    if (!outputs) {
        if (error) *error = outputs.Error();
        return false;
    }
    // The tables are stored only once both have decoded, so a failure in the second does not leave
    // the first one filled.
    fCfgs = std::move(flowers).Value();
    fOutputCfgs = std::move(outputs).Value();
    return true;
}

bool MapsMgr::CheckLayouts(int count, ContentError* error) {
    for (int id = 1; id <= count; ++id) {
        auto spots = MapReader::LoadMap(id);
        if (spots) continue;
        if (error) *error = spots.Error();
        return false;
    }
    return true;
}

MapSpots MapsMgr::Spots(int id) const {
    auto spots = MapReader::LoadMap(id);
    if (spots) return std::move(spots).Value();
    engine::Log::Error(spots.Error().Message());
    MapSpots empty;
    empty.id = id;
    return empty;
}

bool MapsMgr::JudgeHarvest() {
    if (!StorageMgr::IsHave(Storage::OutputTime)) return false;
    const engine::DateTime now = engine::Clock::Now();
    // An unreadable value never opens the harvest: its default lies after now.
    return StorageMgr::GetDateTime(Storage::OutputTime, now.AddSeconds(1)) <= now;
}

void MapsMgr::GetDownUpMapsFlowersIdAndOutput(std::vector<int>& dIds, std::vector<int>& uIds, int& dOutput,
                                              int& uOutput) const {
    dIds.clear();
    uIds.clear();
    dOutput = 0;
    uOutput = 0;
    // With map 3 shown and 5 the highest, maps 1 and 2 go below, 4 and 5 go above, and 3 and 6 are
    // left out.
    const int shown = CurMapId(), highest = MaxMapId();
    for (const FlowersOutPut& map : fOutputCfgs) {
        if (map.id < shown) {
            dIds.insert(dIds.end(), map.fId.begin(), map.fId.end());
            dOutput += map.output;
        } else if (map.id > shown && map.id <= highest) {
            uIds.insert(uIds.end(), map.fId.begin(), map.fId.end());
            uOutput += map.output;
        }
    }
}

const FlowerCfg* MapsMgr::FindFlowerCfg(int id) const {
    for (const FlowerCfg& cfg : fCfgs)
        if (cfg.id == id) return &cfg;
    return nullptr;
}

const FlowerCfg* MapsMgr::FlowerCfgAt(int id) const {
    // Goes by position, not by the id field: id 1 is entry 0.
    if (id < 1 || id > static_cast<int>(fCfgs.size())) return nullptr;
    return &fCfgs[static_cast<std::size_t>(id - 1)];
}

int MapsMgr::MaxLvOfMap(int id) const {
    if (id < 1 || id > static_cast<int>(fOutputCfgs.size())) return 0;
    return fOutputCfgs[static_cast<std::size_t>(id - 1)].maxLv;
}

int MapsMgr::MapOfLevel(int lv) const {
    // The scan relies on last levels that rise along the table. With last levels 10, 25 and 45,
    // level 10 gives map 1, level 11 gives map 2 and level 60 gives map 3.
    if (fOutputCfgs.empty()) return 1;
    for (std::size_t i = 0; i < fOutputCfgs.size(); ++i)
        if (fOutputCfgs[i].maxLv >= lv) return static_cast<int>(i) + 1;
    return static_cast<int>(fOutputCfgs.size());
}
