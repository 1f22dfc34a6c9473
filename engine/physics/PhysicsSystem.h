#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class PhysicsWorld;

// One per context. Owns the default physics world and steps every world once per fixed step, from a
// fixed-step hook of the runtime that runs after components' FixedUpdate and after the
// tweens stepped with physics, so forces they add act in that very step.
class PhysicsSystem {
public:
    // Fixed-step hook order: after the tween library's physics-step update (order 0).
    static constexpr int kHookOrder = 100;

    // The current context's physics.
    static PhysicsSystem& Instance() { return Context::Current().Get<PhysicsSystem>(); }
    PhysicsSystem();
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world of every body that has no PhysicsScene above it. Made on first use.
    PhysicsWorld& DefaultWorld();
    // Every live world in creation order, which is the order they are stepped in.
    const std::vector<PhysicsWorld*>& Worlds() const { return worlds_; }

    // When off, the fixed-step hook leaves the worlds alone (a bench steps them by hand).
    bool AutoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }
    // One step of every world that simulates, in creation order.
    void StepAll(float dt);

    // While any hold is open, contact calls caused by changes outside the step (a collider
    // disabled, a body destroyed) wait; the last release delivers them. Used by operations
    // that touch several bodies so no handler runs halfway through.
    class DeliveryHold {
    public:
        DeliveryHold();
        ~DeliveryHold();
        DeliveryHold(const DeliveryHold&) = delete;
        DeliveryHold& operator=(const DeliveryHold&) = delete;
    };
    bool DeliveryHeld() const { return holdDepth_ > 0; }

    // Contact pairs are keyed by collider ids: fresh for every attach within the context.
    uint32_t NextColliderId() { return ++lastColliderId_; }

private:
    friend class PhysicsWorld;
    // Null once the context's physics is being torn down: worlds owned by components that
    // outlive it must not call back.
    static PhysicsSystem* Alive() {
        return Context::Exists() ? Context::Current().Find<PhysicsSystem>() : nullptr;
    }
    void Register(PhysicsWorld* world);
    void Unregister(PhysicsWorld* world);

    std::unique_ptr<PhysicsWorld> default_;
    std::vector<PhysicsWorld*> worlds_;
    int hookId_ = 0;
    int holdDepth_ = 0;
    bool autoSimulation_ = true;
    uint32_t lastColliderId_ = 0;
};

}  // namespace engine
