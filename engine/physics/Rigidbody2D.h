#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

class b2Body;

namespace engine {

class Collider2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
// Force acts over the next step (Δv = F / m × dt); Impulse changes the velocity at once
// (Δv = J / m).
enum class ForceMode2D { Force, Impulse };

// A Box2D body that drives its node. The body exists while the component is enabled in an
// active hierarchy; it starts where the node is, the node follows it after every step, and
// moving the node by code teleports the body (its velocity is kept). Colliders on the node
// and on descendants without a body of their own become its fixtures.
//
// Units: positions in world units of the body's PhysicsWorld, velocities in world units per
// second, angles in degrees, angular velocity in degrees per second. Settings may be
// changed at any time; operations that need the body do nothing while it does not exist.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // A copy has the settings, not the body or its motion.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return settings_.type; }
    void SetBodyType(BodyType2D type);
    // With auto mass the colliders' densities give the mass; otherwise it is `Mass()` with
    // the colliders' shape deciding the inertia.
    bool UseAutoMass() const { return settings_.useAutoMass; }
    void SetUseAutoMass(bool on);
    // The body's mass (the configured one while there is no body).
    float Mass() const;
    void SetMass(float mass);
    float Inertia() const;
    float GravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    // Linear damping: v ← v / (1 + dt × drag) each step.
    float LinearDrag() const { return settings_.linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies as well as static ones (Box2D always
    // sweeps dynamic bodies against static ones). Fast balls need it not to pass through
    // each other.
    bool IsBullet() const { return settings_.bullet; }
    void SetBullet(bool bullet);
    // A body that is not simulated keeps its state but takes no part in the world: it does
    // not move, collide or trigger. Its contacts end (and report exits) when it stops.
    bool Simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);
    bool CanSleep() const { return settings_.canSleep; }
    void SetCanSleep(bool canSleep);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // `worldPoint` in world units; off the centre of mass it also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // World units; read from the node while there is no body.
    Vec2 Position() const;
    float Rotation() const;
    // Teleports the body and its node at once.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Moves the body to `position` over the next step, sweeping through what lies between
    // (meant for kinematic bodies; the velocity it had is restored after the step).
    void MovePosition(Vec2 position);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool HasBody() const { return body_ != nullptr; }
    b2Body* Body() const { return body_; }
    PhysicsWorld* World() const { return world_; }
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;
    friend class PhysicsScene;

    struct Settings {
        BodyType2D type = BodyType2D::Dynamic;
        bool useAutoMass = false;
        float mass = 1;
        float gravityScale = 1;
        float linearDrag = 0;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool bullet = false;
        bool simulated = true;
        bool canSleep = true;
    };

    void CreateBody();
    void DestroyBody();
    // Mass after the fixtures changed: Box2D's own with auto mass, else scaled to Mass().
    void ApplyMass();
    // The world is going away: forget the body without touching Box2D.
    void ForgetWorld();
    void PreStep(PhysicsWorld& world, float dt);
    void PostStep(PhysicsWorld& world);
    // During a step: records what the node's placement in the frame, `inFrame`, was made of
    // (`parentInFrame` and the node's local transform); `sameAsSynced`: it compares as the
    // synced placement.
    void NoteSyncInputs(const Node& node, const Affine2D& parentInFrame, const Affine2D& inFrame,
                        bool sameAsSynced);
    bool SyncInputsHold(const Node& node, const Affine2D& parentInFrame) const;

    Settings settings_;
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider2D*> colliders_;
    // Where the node was in the frame after the last sync (PoseOf gives the pose); a different
    // pose before a step is a teleport.
    Affine2D synced_{};
    // What the node's placement in the frame (`inFrame`) was made of when a step last compared
    // it with the synced one or set it as such: the parent's placement in the frame and the
    // node's local position, scale and rotation. While they hold bit for bit the placement is
    // the same one, so the next step needs neither the pose nor the comparison. Only a step's
    // own sync sets them; placements made outside a step clear `valid`.
    struct SyncInputs {
        Affine2D parentInFrame{};
        float local[5]{};
        Affine2D inFrame{};
        bool valid = false;
    };
    SyncInputs syncInputs_;
    bool awakeBeforeStep_ = false;
    bool suspended_ = false;  // node destroyed: out of the simulation until it goes
    bool hasMoveTarget_ = false;
    bool restoreVelocity_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
};

}  // namespace engine
