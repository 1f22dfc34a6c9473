#pragma once

#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;

// Owns the default physics world and steps every world once per fixed step, from a
// fixed-step hook of the runtime that runs after components' FixedUpdate and after the
// tweens stepped with physics, so forces they add act in that very step.
class PhysicsSystem {
public:
    // Fixed-step hook order: after the tween library's physics-step update (order 0).
    static constexpr int kHookOrder = 100;

    static PhysicsSystem& Instance();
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

    // Drops the default world (bodies still in it are let go first) and restores the
    // defaults. Call after the runtime's reset, which disables every body of the scene.
    static void ResetForTests();

private:
    friend class PhysicsWorld;
    PhysicsSystem();
    ~PhysicsSystem();
    static PhysicsSystem* Alive() { return s_instance; }
    void Register(PhysicsWorld* world);
    void Unregister(PhysicsWorld* world);

    static inline PhysicsSystem* s_instance = nullptr;
    std::unique_ptr<PhysicsWorld> default_;
    std::vector<PhysicsWorld*> worlds_;
    int hookId_ = 0;
    int holdDepth_ = 0;
    bool autoSimulation_ = true;
};

}  // namespace engine
