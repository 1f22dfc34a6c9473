/*
 * Keeps the saved moment from which the harvest may be collected and adds up what a harvest is
 * worth. OpenNow and StartCooldown write the moment; IsReady and SecondsLeft read it through
 * ReadyAt. Yield joins the output of the other maps to that of the grown beds on the shown one.
 */
#include "map/MapHarvest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/Clock.h"
#include "foundation/SavedMoment.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/MapRules.h"
#include "startup/Global.h"

bool MapHarvest::IsOpen() {
    return StorageMgr::IsHave(Storage::OutputTime);
}

bool MapHarvest::IsReady() {
    ReadyAt();  // brings a moment a wrong clock left far ahead back first
    return Global::pMap().JudgeHarvest();
}

std::optional<engine::DateTime> MapHarvest::ReadyAt() {
    if (!IsOpen()) return std::nullopt;
    // The cool-down goes along with the read because StartCooldown saves no moment further ahead
    // than that.
    return SavedMoment::Read(Storage::OutputTime, CoolDownSeconds(), engine::Clock::Now());
}

// A setting of 2.5 minutes gives 150 s, 0.33 gives 20 s after rounding 19.8, and a negative one
// counts as 0.
int64_t MapHarvest::CoolDownSeconds() {
    // Minutes may have a fraction; the saved moment has whole seconds.
    return static_cast<int64_t>(
        std::nearbyint(std::max(0.0, static_cast<double>(Global::pConfigurer().nOutputCoolingTime)) * 60.0));
}

void MapHarvest::OpenNow() {
    StorageMgr::SetDateTime(Storage::OutputTime, engine::Clock::Now());
}

void MapHarvest::StartCooldown() {
    StorageMgr::SetDateTime(Storage::OutputTime, engine::Clock::Now().AddSeconds(CoolDownSeconds()));
}

int MapHarvest::SecondsLeft() {
    const auto at = ReadyAt();
    if (!at) return 0;
    const int64_t left = at->ToSeconds() - engine::Clock::Now().ToSeconds();
    return left > 0 ? static_cast<int>(left) : 0;
}

int MapHarvest::ShownMapYield(const MapSpots& shown, int next) {
    int gold = 0;
    for (std::size_t g : shown.RegisteredBeds()) {
        const FlowersSpot& bed = shown.flowers[g];
        // Judged for the level passed as `next`, which need not be the player's own.
        if (MapRules::BedState(bed, next) != FlowerGroupStatus::Unlock) continue;
        if (const FlowerCfg* cfg = Global::pMap().FindFlowerCfg(bed.fId)) gold += cfg->price;
    }
    return gold;
}

int MapHarvest::Yield(const MapSpots& shown, int next) {
    std::vector<int> dIds, uIds;
    int dOutput = 0, uOutput = 0;
    // Only the two sums matter here; the id lists are filled because the call returns them too.
    Global::pMap().GetDownUpMapsFlowersIdAndOutput(dIds, uIds, dOutput, uOutput);
    return dOutput + uOutput + ShownMapYield(shown, next);
}

int MapHarvest::Yield(const MapSpots& shown) {
    return Yield(shown, MapRules::NextLevel());
}
