#pragma once

#include "config/FlowerSpot.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Handle.h"
#include "map/FlowerStatus.h"
#include "map/ItemBase.h"

class FlowerBody;

// One plot of a flower bed: the soil with its animation and the plant (a FlowerBody) on it.
class Flower : public engine::ComponentOf<Flower, ItemBase> {
public:
    // The soil.
    engine::Handle<engine::SkeletonAnimation> landAnim;
    FlowerStatus curSt = FlowerStatus::None;
    FlowerSpot spot;
    engine::Handle<FlowerBody> body;

    // Takes the spot and shows the plot at spot.pos; its state is set afterwards.
    void Init(const FlowerSpot& spot);
    // The plant goes under the plot, at the plot's origin.
    void AddBody(FlowerBody* body);
    // Shows `st` on the soil and the plant; nothing when it is the current state.
    void SetState(FlowerStatus st);
    // Planting shown by the unlock sequence: the soil appears and is planted; the plant is left
    // alone.
    void Unlock();
    // Forgets the plant and hides the plot.
    void Destroy() override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;
};
