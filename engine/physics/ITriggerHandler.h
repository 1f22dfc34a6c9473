#pragma once

namespace engine {

class Collider2D;

// Implemented by a component that wants to hear about colliders entering and leaving a
// trigger: the trigger's own components and those of the collider passing through both
// hear it. Calls arrive right after the physics step, never inside it, so a handler may
// destroy nodes, add forces or change velocities.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    // Also sent when either side is disabled or destroyed while they overlap.
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

}  // namespace engine
