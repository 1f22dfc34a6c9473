#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ITriggerHandler.h"

// A trigger area that sends every ball entering it downwards at a fixed speed (keeping its
// sideways motion), so balls thrown up by a refresh come back onto the pile.
class ColliderControl : public engine::ComponentOf<ColliderControl>, public engine::ITriggerHandler {
public:
    static constexpr float kDownSpeed = 8;  // world units per second
    static constexpr int kKeepStatus = -1;

    // Written to an entering ball's nStatus; kKeepStatus leaves it.
    int state = kKeepStatus;
    bool stop = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
