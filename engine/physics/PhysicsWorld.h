#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/SubStepping.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;

namespace engine {

class Node;
class Collider2D;
class Rigidbody2D;
class PhysicsScene;
class TriggerOverlaps;

// One Box2D world. The default world lives in the canvas's own space; the world of a
// PhysicsScene lives in the space of the PhysicsScene's node, so moving or scaling a scene
// root carries its bodies along instead of teleporting them. In both, 1 world unit is 100
// canvas units and angles are degrees about z.
//
// A step, in order: bodies whose node was moved by code since the last step are teleported
// there (colliders whose node was rescaled are rebuilt); the overlaps of static triggers are
// tested (TriggerOverlaps: Box2D would test them first thing in its step); Box2D steps, once
// or in sub-steps, with the step's forces acting through all of them; nodes take their
// bodies' positions and rotations; then the contacts recorded during the step are handed to
// the components, first the enters and exits in the order Box2D reported them, then the
// trigger stays. Handlers run with Box2D unlocked and may change anything.
class PhysicsWorld {
public:
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
    // Box2D's recommended counts; enough for a pile of circles to rest without jitter.
    static constexpr int kDefaultVelocityIterations = 8;
    static constexpr int kDefaultPositionIterations = 3;

    // `frame` is the node whose space the world lives in (null: the canvas root space);
    // `owner` the PhysicsScene that owns it, if any.
    PhysicsWorld(Node* frame, const PhysicsScene* owner);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world a body or collider on `node` belongs to: the nearest PhysicsScene at or
    // above it, or the default world.
    static PhysicsWorld& For(const Node* node);

    // World units per second squared.
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    int VelocityIterations() const { return velocityIterations_; }
    int PositionIterations() const { return positionIterations_; }
    void SetIterations(int velocity, int position);
    // How each step is split into Box2D steps (see SubStepping); off unless set.
    const SubStepping& SubSteps() const { return subStepping_; }
    void SetSubStepping(float maxTravel, int maxSubSteps);
    // A world that does not simulate is skipped by the fixed step; its bodies keep their state.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated) { simulated_ = simulated; }
    // True when the fixed step steps it: simulated, and its PhysicsScene (if any) is active.
    bool SteppedAutomatically() const;

    // One step of `dt` seconds with everything a step does (see above).
    void Step(float dt);
    int64_t StepCount() const { return stepCount_; }
    // Box2D steps taken so far: StepCount() plus the extra sub-steps.
    int64_t Box2DStepCount() const { return box2dStepCount_; }
    // Seconds spent inside Box2D's own step so far (benchmarks weigh the engine's share).
    double Box2DSeconds() const { return box2dSeconds_; }
    // Bodies in the Box2D world, static ones of plain colliders included.
    int BodyCount() const;
    b2World* Native() const { return world_.get(); }
    Node* Frame() const { return frame_; }

    // Between canvas world coordinates (the runtime root's space) and this world's units.
    Vec2 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec2 worldPoint) const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class PhysicsScene;
    friend class PhysicsSystem;
    friend class TriggerOverlaps;
    class ContactRecorder;

    // A pair of colliders that touch: the count covers several contacts between one pair
    // (a concave polygon's pieces), `delivered` whether its enter reached the components.
    struct PairRecord {
        uint64_t key = 0;
        Handle<Collider2D> lo, hi;  // lower and higher collider id
        int touching = 0;
        bool trigger = false;
        bool delivered = false;
        int64_t enteredStep = 0;
    };
    struct PendingEvent {
        uint64_t key = 0;
        uint32_t sequence = 0;  // recording order, kept within a pair
        bool enter = false;
        bool trigger = false;
        Vec2 normal{}, point{}, relativeVelocity{};  // seen from the lower id's side
    };
    // A node's placement in this world's frame: canvas units and degrees.
    struct Pose {
        Vec2 position{};
        float degrees = 0;
        Vec2 scale{1, 1};
    };

    Affine2D FrameInverse() const;
    Affine2D InFrame(const Node& node) const;
    // During a step: where `node`'s parent sits in the frame (the frame itself for a node
    // without one). InFrame is this times the node's local matrix.
    const Affine2D& ParentInFrame(const Node& node) const;
    static Pose PoseOf(const Affine2D& m);
    // PoseOf(m).scale alone.
    static Vec2 ScaleOf(const Affine2D& m);
    static bool SamePlacement(const Pose& a, const Pose& b);
    // SamePlacement(PoseOf(m), PoseOf(m)) without the pose: false only for a placement with an
    // infinite or NaN position or a NaN angle.
    static bool SameAsItself(const Affine2D& m);
    // Places `node` so that its pose in this frame is the body's.
    void WritePose(Node& node, Vec2 worldPosition, float radians) const;

    b2Body* CreateStaticBody(const Pose& pose);
    void DestroyBody(b2Body* body);

    void RecordBegin(b2Contact* contact);
    void RecordEnd(b2Contact* contact);
    // A pair of fixtures began or stopped touching; `contact` (null for a static trigger's
    // overlap) gives a solid pair's manifold.
    void RecordBegin(const b2Fixture* a, const b2Fixture* b, b2Contact* contact);
    void RecordEnd(const b2Fixture* a, const b2Fixture* b);
    // Hands the recorded events to the components unless a step, a delivery or a hold is
    // in progress (whoever holds it delivers when done).
    void Deliver();
    void DeliverOne(const PendingEvent& event);
    void DeliverStays();
    PairRecord* FindPair(uint64_t key);
    void PurgePairs();
    // Lets every body and collider go (their Box2D objects die with the world).
    void ReleaseAll();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<TriggerOverlaps> triggers_;
    Node* frame_ = nullptr;
    const PhysicsScene* owner_ = nullptr;
    int velocityIterations_ = kDefaultVelocityIterations;
    int positionIterations_ = kDefaultPositionIterations;
    bool simulated_ = true;
    bool stepping_ = false;
    bool delivering_ = false;
    bool muted_ = false;  // bodies destroyed by a destructor report nothing
    int64_t stepCount_ = 0;
    int64_t box2dStepCount_ = 0;
    SubStepping subStepping_;
    double box2dSeconds_ = 0;
    uint32_t nextSequence_ = 0;
    Affine2D frameInverse_{};  // valid during a step

    // During a step, where the parents of the synced nodes sit in the frame: sixty balls under
    // one board walk the tree up once per step instead of several times each. An entry goes
    // when a pose written in the step moves its node.
    struct Placement {
        const Node* node = nullptr;
        Affine2D inFrame, inverse;
        float degrees = 0;
    };
    static constexpr int kPlacements = 8;
    const Placement& PlacementOf(const Node& parent) const;
    void ForgetPlacementsBelow(const Node& moved) const;
    mutable Placement placements_[kPlacements];
    mutable int placementCount_ = 0;
    mutable int placementNext_ = 0;

    std::vector<Rigidbody2D*> bodies_;  // in creation order, which is the sync order
    std::vector<Collider2D*> statics_;  // colliders on their own static body
    std::vector<PairRecord> pairs_;     // sorted by key
    std::vector<PendingEvent> events_;
    std::vector<uint64_t> stayKeys_;
};

}  // namespace engine
