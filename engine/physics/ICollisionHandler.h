#pragma once

#include "engine/physics/Collision2D.h"

namespace engine {

// Implemented by a component that wants to hear about solid contacts beginning and ending
// on its node's colliders (or on the colliders of its node's body). Delivered right after
// the physics step, like trigger calls.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

}  // namespace engine
