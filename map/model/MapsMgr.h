#pragma once

#include <vector>

#include "config/ContentError.h"
#include "config/FlowerCfg.h"
#include "config/FlowersOutPut.h"
#include "config/MapSpots.h"

// The map's tables and the questions the map asks of them: the flower kinds, each map's harvest
// summary, a map's layout on demand, whether the harvest is ready and what the maps that are not
// shown yield. One instance lives in Global (Global::pMap()), bound there to the shown map's id
// and the highest map reached.
class MapsMgr {
public:
    std::vector<FlowerCfg> fCfgs;
    std::vector<FlowersOutPut> fOutputCfgs;

    MapsMgr() = default;
    // The two ids are read whenever they are needed; either may be null (read as map 1).
    MapsMgr(const int* nCurMapId, const int* nMaxMapId) : pCurMapId_(nCurMapId), pMaxMapId_(nMaxMapId) {}

    // Decodes "Json/cfg_flower" and "Json/CfgMaps/FlowersOutPut". False, with the first
    // content error, when either is missing or malformed; the tables then stay empty.
    bool Init(ContentError* error = nullptr);

    // Decodes the layouts of maps 1 to `count` once, so that a missing or malformed layout
    // stops start-up instead of showing an empty map later. False, with the first error.
    static bool CheckLayouts(int count, ContentError* error = nullptr);

    // Reads "Json/CfgMaps/Map{id}" afresh on every call. A missing or malformed file is logged
    // and answered with an empty layout of that id.
    MapSpots Spots(int id) const;

    // "OutputTime" is saved and not later than now.
    static bool JudgeHarvest();

    // The maps that are not shown: below, every map with id < the shown one; above, every map
    // with shown < id <= the highest reached. Their kinds (table order, repeats kept) and the
    // sums of their outputs.
    void GetDownUpMapsFlowersIdAndOutput(std::vector<int>& dIds, std::vector<int>& uIds, int& dOutput,
                                         int& uOutput) const;

    // The kind with this id, as a bed looks it up; none when absent.
    const FlowerCfg* FindFlowerCfg(int id) const;
    // Entry id - 1, as the harvest picks a kind; none outside the table.
    const FlowerCfg* FlowerCfgAt(int id) const;
    // The last level of map `id`; 0 for a map outside the table.
    int MaxLvOfMap(int id) const;
    // The map that holds level `lv`: the first whose last level is at least lv. Levels past
    // the table belong to its last map; 1 while the table is empty.
    int MapOfLevel(int lv) const;

    int CurMapId() const { return pCurMapId_ ? *pCurMapId_ : 1; }
    int MaxMapId() const { return pMaxMapId_ ? *pMaxMapId_ : 1; }

private:
    const int* pCurMapId_ = nullptr;
    const int* pMaxMapId_ = nullptr;
};
