#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "config/ChestSpot.h"
#include "config/FlowerSpot.h"
#include "config/FlowersSpot.h"
#include "config/LvSpot.h"
#include "map/ChestStatus.h"
#include "map/FlowerGroupStatus.h"
#include "map/FlowerStatus.h"
#include "map/LvStatus.h"

// How every spot of a map looks from the player's progress: level buttons, chests, flower beds
// and their plots, the level functions that open the harvest, and the end of the highest map.
//
// `next` is the number of the level to play next, Global::nMaxLevel() + 1; the overloads without
// it read Global. The spot components apply these rules; the rules keep no state of their own
// beyond the save keys they name.
class MapRules {
public:
    // Emitted with (bool: the spot had been evaluated before, LvType) when a passed level of
    // type OutputTime announces its function for the first time.
    static constexpr std::string_view kLvFunctionEvent = "LvFunction";

    static int NextLevel();

    // Passed, to play next, or locked.
    static LvStatus LvState(int lv, int next);
    static LvStatus LvState(const LvSpot& spot) { return LvState(spot.lv, NextLevel()); }

    // "LvFunction_{lv}_{lType}".
    static std::string LvFunctionKey(const LvSpot& spot);
    static bool HasLvFunction(const LvSpot& spot);
    // An OutputTime level shows its badge until its function has been announced.
    static bool ShowsUnlockBadge(const LvSpot& spot);
    // For a spot just evaluated as `state`: a passed OutputTime level whose key is absent
    // stores true under the key and emits kLvFunctionEvent with (wasEvaluated, lType). True
    // exactly then; every later call for that level does nothing, whoever replays it.
    static bool AnnounceLvFunction(const LvSpot& spot, LvStatus state, bool wasEvaluated);

    // "Chest{unlock}".
    static std::string ChestKey(int unlock);
    // Locked until level `unlock` is passed; then waiting to be opened, or opened for good.
    static ChestStatus ChestState(const ChestSpot& spot, int next);
    static ChestStatus ChestState(const ChestSpot& spot) { return ChestState(spot, NextLevel()); }
    static void MarkChestReceived(const ChestSpot& spot);
    // The theme number of a Theme chest; none for other chests or an unreadable reward.
    static std::optional<int> ChestTheme(const ChestSpot& spot);
    // The gold of a Gold chest (the second number of its reward); none for other chests or a
    // reward without a second number.
    static std::optional<int> ChestGold(const ChestSpot& spot);

    // Shown once level unlock[0] is passed, fully grown once level unlock[1] - 1 is passed.
    static FlowerGroupStatus BedState(const FlowersSpot& bed, int next);
    static FlowerGroupStatus BedState(const FlowersSpot& bed) { return BedState(bed, NextLevel()); }
    // A plot in a bed of state `bed`: locked with a locked bed; in a growing bed a seedling once
    // its own level is passed, else an empty plot; in a grown bed a bud, or in bloom while the
    // harvest is ready.
    static FlowerStatus PlotState(const FlowerSpot& plot, FlowerGroupStatus bed, bool harvestReady, int next);
    static FlowerStatus PlotState(const FlowerSpot& plot, FlowerGroupStatus bed, bool harvestReady) {
        return PlotState(plot, bed, harvestReady, NextLevel());
    }
    // A bed last recorded as locked that is now growing: it is planted with the unlock
    // sequence.
    static bool IsUnlockCandidate(FlowerGroupStatus recorded, const FlowersSpot& bed, int next);

    // The highest map reached has had its last level passed (Global::nCurMapMaxLv < next).
    static bool IsMaxMapComplete(int next);
    static bool IsMaxMapComplete() { return IsMaxMapComplete(NextLevel()); }
    // Moving onto map `id`: when it lies above the highest map reached and that map is
    // complete, it becomes the highest (saved as "MaxMapId"). True when it did.
    static bool RaiseMaxMap(int id);
};
