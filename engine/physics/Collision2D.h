#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// What a collision handler learns about one contact, seen from the receiving side. Points,
// normals and velocities are in physics world units (1 world unit = 100 canvas units).
struct Collision2D {
    Collider2D* collider = nullptr;       // the receiver's own collider
    Collider2D* otherCollider = nullptr;  // the collider it touched
    Rigidbody2D* rigidbody = nullptr;     // the receiver's body, null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;
    // From the receiver towards the other collider; zero on exit.
    Vec2 normal{};
    // A point of the contact; zero on exit.
    Vec2 point{};
    // The other body's velocity minus the receiver's, when the contact began or ended.
    Vec2 relativeVelocity{};
};

}  // namespace engine
