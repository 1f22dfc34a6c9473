#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace engine {

class Collider2D;
class PhysicsWorld;

// The overlaps of static trigger colliders (on a static body of their own) with the fixtures
// of dynamic bodies, found without Box2D contacts. Box2D would keep a sensor contact for each
// such pair and run a general distance query on it every step; a zone covering a resting pile
// costs dozens of those. Here the overlaps are tested once per step where Box2D's collide phase
// would test them (before its step, after the pre-step syncs), with the same answer: the same
// pairing rules, Box2D's own overlap test (distance with the polygons' skin below 10 ε), a closed
// form for circles against polygons and circles, and Box2D's test itself near the boundary.
//
// The static triggers keep their fixtures in the broad phase (with a filter that never pairs),
// so queries, ray casts and the order in which Box2D finds the other pairs stay the same.
//
// Begins and ends go through the world's recording exactly as Box2D's sensor contacts did,
// ends at once when a fixture or body goes away or leaves the simulation.
class TriggerOverlaps {
public:
    explicit TriggerOverlaps(PhysicsWorld& world);
    TriggerOverlaps(const TriggerOverlaps&) = delete;
    TriggerOverlaps& operator=(const TriggerOverlaps&) = delete;

    // A filter no pair passes: what a tracked trigger's fixtures carry in Box2D.
    static b2Filter NeverPairs();

    // `trigger`'s fixtures exist; from now on it is tested here.
    void Add(Collider2D* trigger);
    // Its overlaps end (before its fixtures go); no longer tested.
    void Remove(Collider2D* trigger);
    bool Tracks(const Collider2D* trigger) const;
    // The overlaps of a fixture, or of every fixture of a body, end: it is being destroyed,
    // disabled or changes type.
    void EndFixture(const b2Fixture* fixture);
    void EndBody(const b2Body* body);
    // The body is being destroyed: its overlaps end and the triggers on it go.
    void ForgetBody(const b2Body* body);
    // What Box2D's contacts of a trigger would wake when it moves or reshapes: the bodies it
    // overlaps, and those whose broad-phase bounds meet its own (call before it moves).
    void WakeOverlapped(const Collider2D* trigger);
    void WakeNear(const Collider2D* trigger);

    // Once per step, before Box2D's.
    void Update();
    // Forgets everything, reporting nothing (the world is going away).
    void Clear();

    // Box2D's answer for whether two fixtures' shapes touch at these placements.
    static bool Touching(const b2Fixture* a, const b2Transform& xfA, const b2Fixture* b,
                         const b2Transform& xfB);

private:
    struct Overlap {
        const b2Fixture* trigger = nullptr;
        const b2Fixture* other = nullptr;
        uint32_t seen = 0;  // the update that last found it
    };
    struct Entry {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
    };
    // A fixture of an awake dynamic body, with its broad-phase bounds.
    struct Candidate {
        b2AABB bounds;
        const b2Fixture* fixture = nullptr;
        const b2Body* body = nullptr;
    };

    // Pairing rules of Box2D between a tracked trigger's fixture and another.
    static bool Pairs(const b2Fixture* trigger, const b2Fixture* other);
    // The core (without skin) of an unturned box-shaped trigger, in world units.
    static bool CoreBox(const b2Fixture* trigger, const b2Transform& xf, b2AABB& core);
    std::vector<Overlap>::iterator Find(const b2Fixture* trigger, const b2Fixture* other);
    void End(std::vector<Overlap>::iterator it);

    PhysicsWorld& world_;
    std::vector<Entry> triggers_;
    std::vector<Overlap> overlaps_;  // sorted by (trigger, other)
    std::vector<Candidate> candidates_;
    uint32_t generation_ = 0;
};

}  // namespace engine
