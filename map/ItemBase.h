#pragma once

#include "config/MapSpotType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

// Base of the map's spot components (level button, chest, flower plot). They are pooled: Init
// of the concrete spot fully resets what its look depends on, and Destroy hides it for the pool.
class ItemBase : public engine::Component {
public:
    MapSpotType spType = MapSpotType::Lv;
    // The spot's own rectangle, taken at creation.
    engine::Handle<engine::Node> self;

    // Hides the spot for its pool; the base does nothing.
    virtual void Destroy() {}

    void RemapRefs(const engine::RefMap& map) override { map.Remap(self); }

protected:
    ItemBase() = default;
    ItemBase(const ItemBase&) = default;

    // The creation step.
    virtual void OnCreate();
    void Awake() override { OnCreate(); }
};
