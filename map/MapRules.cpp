/*
 * Derives the state of levels, chests, beds and plots from the number of the next level to play
 * and from flags in storage. States are recomputed at each call; storage receives only announced
 * level functions, opened chests and the highest map. Bed state feeds plot state, so a caller
 * evaluates the bed first.
 */
#include "map/MapRules.h"

#include <vector>

#include "foundation/DispatcherMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "foundation/StringExtend.h"
#include "startup/Global.h"

int MapRules::NextLevel() {
    return Global::nMaxLevel() + 1;
}

LvStatus MapRules::LvState(int lv, int next) {
    if (lv == next) return LvStatus::Underway;
    return lv > next ? LvStatus::Lock : LvStatus::Clearance;
}

std::string MapRules::LvFunctionKey(const LvSpot& spot) {
    return Storage::LvFunction + "_" + std::to_string(spot.lv) + "_" +
           std::to_string(static_cast<int>(spot.lType));
}

bool MapRules::HasLvFunction(const LvSpot& spot) {
    return StorageMgr::IsHave(LvFunctionKey(spot));
}

bool MapRules::ShowsUnlockBadge(const LvSpot& spot) {
    return spot.lType == LvType::OutputTime && !HasLvFunction(spot);
}

bool MapRules::AnnounceLvFunction(const LvSpot& spot, LvStatus state, bool wasEvaluated) {
    if (state != LvStatus::Clearance || spot.lType != LvType::OutputTime || HasLvFunction(spot)) return false;
    // The key is stored before the event goes out, so a listener that asks HasLvFunction already
    // gets true and a nested call cannot announce twice.
    StorageMgr::SetBool(LvFunctionKey(spot), true);
    DispatcherMgr::Emit(kLvFunctionEvent, wasEvaluated, spot.lType);
    return true;
}

std::string MapRules::ChestKey(int unlock) {
    return "Chest" + std::to_string(unlock);
}

ChestStatus MapRules::ChestState(const ChestSpot& spot, int next) {
    // A chest with unlock 5 is locked while next is 5 and can be opened from next 6 on.
    if (spot.unlock >= next) return ChestStatus::Lock;
    return StorageMgr::GetBool(ChestKey(spot.unlock)) ? ChestStatus::Received : ChestStatus::NotReceived;
}

void MapRules::MarkChestReceived(const ChestSpot& spot) {
    StorageMgr::SetBool(ChestKey(spot.unlock), true);
}

std::optional<int> MapRules::ChestTheme(const ChestSpot& spot) {
    if (spot.cType != ChestType::Theme || spot.reward.empty()) return std::nullopt;
    return StringExtend::ParseInt(spot.reward, spot.reward);
}

std::optional<int> MapRules::ChestGold(const ChestSpot& spot) {
    if (spot.cType != ChestType::Gold) return std::nullopt;
    // A reward "1,50" splits into 1 and 50 and yields 50.
    const std::vector<int> numbers = StringExtend::ToInt(spot.reward, ',');
    if (numbers.size() < 2) return std::nullopt;
    return numbers[1];
}

FlowerGroupStatus MapRules::BedState(const FlowersSpot& bed, int next) {
    // With unlock {3, 8} the bed is locked up to next 3, growing for next 4 to 7 and grown from
    // next 8.
    if (next <= bed.unlock[0]) return FlowerGroupStatus::Lock;
    return next < bed.unlock[1] ? FlowerGroupStatus::HalfUnlock : FlowerGroupStatus::Unlock;
}

FlowerStatus MapRules::PlotState(const FlowerSpot& plot, FlowerGroupStatus bed, bool harvestReady, int next) {
    switch (bed) {
        case FlowerGroupStatus::Lock:
            return FlowerStatus::Lock;
        case FlowerGroupStatus::HalfUnlock:
            return plot.unlock < next ? FlowerStatus::Seedling : FlowerStatus::Unlock;
        case FlowerGroupStatus::Unlock:
            return harvestReady ? FlowerStatus::Blooming : FlowerStatus::Bud;
    }
    // Reached only by a value outside the three enumerators.
    return FlowerStatus::Lock;
}

bool MapRules::IsUnlockCandidate(FlowerGroupStatus recorded, const FlowersSpot& bed, int next) {
    // A bed that went from locked straight to fully grown is no candidate.
    return recorded == FlowerGroupStatus::Lock && BedState(bed, next) == FlowerGroupStatus::HalfUnlock;
}

bool MapRules::IsMaxMapComplete(int next) {
    return Global::nCurMapMaxLv < next;
}

bool MapRules::RaiseMaxMap(int id) {
    if (id <= Global::nMaxMapId() || !IsMaxMapComplete()) return false;
    Global::nMaxMapId() = id;
    StorageMgr::SetInt(Storage::MaxMapId, id);
    return true;
}
