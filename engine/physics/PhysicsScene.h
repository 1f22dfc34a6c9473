#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Gives its node's subtree a physics world of its own, living in the node's space. Put one
// on each scene root that has physics; bodies with none above them share the default world.
//
// The world lives from the component's Awake to its destruction: disabling the component
// (or its node) pauses stepping, and bodies in the subtree go out with their own components.
// Added late, it takes over the bodies already in its subtree; destroyed alone, it hands
// those still active to the world above.
class PhysicsScene : public ComponentOf<PhysicsScene> {
public:
    PhysicsScene() = default;
    // A copy has the settings, not the world.
    PhysicsScene(const PhysicsScene& other);
    ~PhysicsScene() override;

    Vec2 Gravity() const { return gravity_; }
    void SetGravity(Vec2 gravity);
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    const SubStepping& SubSteps() const { return subStepping_; }
    void SetSubStepping(float maxTravel, int maxSubSteps);

    // Made on first use.
    PhysicsWorld& World();
    bool HasWorld() const { return world_ != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Adopt();

    Vec2 gravity_ = PhysicsWorld::kDefaultGravity;
    int velocityIterations_ = PhysicsWorld::kDefaultVelocityIterations;
    int positionIterations_ = PhysicsWorld::kDefaultPositionIterations;
    SubStepping subStepping_;
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
