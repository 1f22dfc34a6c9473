/*
 * Keeps the physics settings of a subtree together with the world they apply to. The settings are
 * stored here as well, so they can be set before a world exists; World() passes them on when it
 * first makes one. Awake moves bodies and colliders already in the subtree over from other worlds,
 * and OnDestroy empties this world before setting up again those still active.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsScene::PhysicsScene(const PhysicsScene& other)
    : ComponentOf<PhysicsScene>(other),
      gravity_(other.gravity_),
      velocityIterations_(other.velocityIterations_),
      positionIterations_(other.positionIterations_),
      subStepping_(other.subStepping_) {}

PhysicsScene::~PhysicsScene() = default;

PhysicsWorld& PhysicsScene::World() {
    if (!world_) {
        world_ = std::make_unique<PhysicsWorld>(GetNode(), this);
        world_->SetGravity(gravity_);
        world_->SetIterations(velocityIterations_, positionIterations_);
        world_->SetSubStepping(subStepping_.maxTravel, subStepping_.maxSubSteps);
    }
    return *world_;
}

void PhysicsScene::SetGravity(Vec2 gravity) {
    gravity_ = gravity;
    if (world_) world_->SetGravity(gravity);
}

void PhysicsScene::SetIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
    if (world_) world_->SetIterations(velocityIterations_, positionIterations_);
}

void PhysicsScene::SetSubStepping(float maxTravel, int maxSubSteps) {
    subStepping_ = SubStepping::Of(maxTravel, maxSubSteps);
    if (world_) world_->SetSubStepping(maxTravel, maxSubSteps);
}

void PhysicsScene::Awake() {
    World();
    Adopt();
}

void PhysicsScene::Adopt() {
    PhysicsWorld* mine = &World();
    // Keeps contact calls back until both loops are done, so no handler sees a half-moved subtree.
    PhysicsSystem::DeliveryHold hold;
    std::vector<Rigidbody2D*> bodies;
    GetNode()->GetComponentsInChildren(bodies);
    for (Rigidbody2D* body : bodies) {
        if (!body->HasBody() || body->World() == mine) continue;
        body->DestroyBody();
        body->CreateBody();
    }
    std::vector<Collider2D*> colliders;
    GetNode()->GetComponentsInChildren(colliders);
    for (Collider2D* c : colliders) {
        // Skips colliders already in this world, so what is left are those the body loop did not
        // bring over.
        if (!c->IsInWorld() || c->World() == mine) continue;
        c->Detach();
        c->Attach();
    }
}

void PhysicsScene::OnDestroy() {
    if (!world_) return;
    // With the node going, the subtree's bodies are gone already. Destroyed on its own, the
    // component hands the bodies that remain to the world above.
    std::vector<Rigidbody2D*> bodies = world_->bodies_;
    // Copies, because ReleaseAll clears the world's own lists.
    std::vector<Collider2D*> colliders = world_->statics_;
    for (Rigidbody2D* body : bodies)
        colliders.insert(colliders.end(), body->colliders_.begin(), body->colliders_.end());
    world_->ReleaseAll();
    world_.reset();
    // Opened after the old world is gone, so its release only delivers in the worlds that remain.
    PhysicsSystem::DeliveryHold hold;
    for (Rigidbody2D* body : bodies)
        if (body->IsActiveAndEnabled()) body->CreateBody();
    // A collider may be back in a world through its body by now; the test keeps it from being
    // attached twice.
    for (Collider2D* c : colliders)
        if (c->IsActiveAndEnabled() && !c->IsInWorld()) c->Attach();
}

}  // namespace engine
