#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/FlowerCfg.h"
#include "config/FlowerSpot.h"
#include "config/FlowersSpot.h"
#include "engine/core/Handle.h"
#include "map/FlowerGroupStatus.h"
#include "map/FlowerStatus.h"

class Flower;
class FlowerBody;

// One flower bed of the shown map: its plots, the bed state last recorded, and where new plots
// and plants come from (the map's pools).
class Flowers {
public:
    FlowersSpot spots;
    // The bed state last recorded.
    FlowerGroupStatus curSt = FlowerGroupStatus::Lock;
    // In load order.
    std::vector<engine::Handle<Flower>> flowers;
    std::function<Flower*()> fLand;
    std::function<FlowerBody*(const std::string& prefab)> fBody;
    FlowerCfg cfg;

    // Takes the bed, finds its flower kind and records its state.
    void Init(const FlowersSpot& spots);
    // A plot of the bed: taken from the pool with its plant, shown in its state (the harvest
    // not ready) and added to the bed.
    void Load(const FlowerSpot& spot);
    // The bed was last recorded locked and is now growing: it is planted by the unlock sequence.
    bool JudgeUnLock() const;
    // Records the bed state and plants `flo`.
    void Unlock(Flower* flo);
    // Records the bed state and, unless it is locked, shows every plot in its state.
    void Refresh(bool isBlooming);
    // Forgets the plots (they go back to their pool with the map's release).
    void Destroy();

    FlowerStatus _state(const FlowerSpot& spot, bool isBlooming) const;
    FlowerGroupStatus _gState() const;
};
