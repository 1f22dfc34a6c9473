/*
 * Steps the registered worlds from one fixed-step hook and decides when contact calls caused
 * outside a step may run. Worlds enter and leave the list through Register and Unregister. Holds
 * nest through a counter, and the release that brings it to zero delivers in each world.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace engine {

PhysicsSystem::PhysicsSystem() {
    worlds_.reserve(8);
    hookId_ = Runtime::Instance().AddHook(
        Runtime::Phase::FixedStep,
        [this] {
            if (autoSimulation_) StepAll(Time::FixedDeltaTime());
        },
        kHookOrder);
}

PhysicsSystem::~PhysicsSystem() {
    Runtime::Instance().RemoveHook(hookId_);
    // Reset by hand: members are destroyed in reverse order, so worlds_ would go before default_,
    // whose destructor may still call Unregister.
    default_.reset();
}

PhysicsWorld& PhysicsSystem::DefaultWorld() {
    if (!default_) default_ = std::make_unique<PhysicsWorld>(nullptr, nullptr);
    return *default_;
}

void PhysicsSystem::StepAll(float dt) {
    // By index: a handler may create a world (a PhysicsScene added during delivery).
    for (size_t i = 0; i < worlds_.size(); ++i)
        if (worlds_[i]->SteppedAutomatically()) worlds_[i]->Step(dt);
}

void PhysicsSystem::Register(PhysicsWorld* world) {
    worlds_.push_back(world);
}

void PhysicsSystem::Unregister(PhysicsWorld* world) {
    std::erase(worlds_, world);
}

PhysicsSystem::DeliveryHold::DeliveryHold() {
    ++Instance().holdDepth_;
}

PhysicsSystem::DeliveryHold::~DeliveryHold() {
    auto& system = Instance();
    if (--system.holdDepth_ > 0) return;
    for (size_t i = 0; i < system.worlds_.size(); ++i) system.worlds_[i]->Deliver();
}

}  // namespace engine
