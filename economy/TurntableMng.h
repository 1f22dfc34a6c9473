#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/RewardItem.h"
#include "config/TurntableData.h"
#include "economy/inventory/PropID.h"

// The lucky wheel's rules: one free spin per calendar day from the map, a spin for a watched
// video from a level after a cool-down, the sectors and how a spin picks one of them.
class TurntableMng {
public:
    // The calendar day the free spin was last used.
    static constexpr const char* tFreeTime = "Turntable_FreeTime";
    // The moment from which the next video spin is allowed.
    static constexpr const char* tAdTime = "Turntable_AdTime";
    // The wheel turns 44 degrees per sector id; the art's sector k sits where the stop angle
    // 374 - 44 k brings it under the pointer.
    static constexpr int kStopOffset = 374;
    static constexpr int kDegreesPerId = 44;

    // What a stopped spin paid.
    struct Payout {
        PropID id = PropID::Money;
        int before = 0;
        int amount = 0;
    };

    // The sectors, in file order.
    const std::vector<TurntableData>& cfgs() const;

    // Whether a spin is offered now: from the map the day's free spin, from a level a video
    // spin once the cool-down is over; neither below the wheel's level.
    bool Judge(bool isMap) const;
    // The key's day lies before today (or the key is absent or unreadable).
    bool _satisfyDay(std::string_view key) const;
    // Records a spin: today for the free one, the end of the cool-down for a video one.
    void Use(bool isMap);

    // The sector index a draw r in [0, total weight) picks: the first whose running sum of
    // weights exceeds r. -1 when no sector has weight.
    static int PickByWeight(const std::vector<TurntableData>& sectors, int r);
    // A weighted draw over cfgs(); -1 when nothing can be drawn.
    int DrawIndex() const;
    // The rotation (degrees) that brings sector `areaId` under the pointer, `jitter` degrees off.
    static int StopAngle(int areaId, int jitter);
    // The first good of a sector's reward; nothing when the text cannot be read (logged).
    static std::optional<RewardItem> FirstGood(const TurntableData& sector);

    // The stopped spin of sector `index`: its first good paid and the spin recorded, in one
    // save transaction. Nothing when the index or its reward is bad or the save refused it.
    std::optional<Payout> PaySpin(bool isMap, int index);
};
