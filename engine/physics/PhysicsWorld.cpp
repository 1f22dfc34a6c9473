/*
 * Runs a Box2D world for a set of bodies and static colliders and turns its contacts into handler
 * calls. Step has a fixed order: PreStep on bodies and statics, trigger overlaps, the Box2D
 * sub-steps, PostStep, then delivery. Contacts pass through two stages: the Record methods count
 * touching pieces per collider pair and queue events, and Deliver later sorts the queue and calls
 * the handlers, with DeliverStays after it. The flags stepping_, delivering_ and muted_ keep these
 * stages from running inside one another. Lengths are divided by kCanvasUnitsPerWorldUnit on the
 * way into Box2D and multiplied on the way out.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecipients.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/ITriggerStayHandler.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerOverlaps.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;
// Below these a node counts as where the world last put it: rounding in the matrix chain
// must not read as a teleport.
constexpr float kPlacementTolerance = 1e-3f;  // canvas units
constexpr float kAngleTolerance = 1e-3f;      // degrees

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, 540 becomes
// 180 and -180 becomes 180. NaN stays NaN, so comparisons made on the result fail.
float WrapDegrees(float degrees) {
    // fmod gives back any |x| < 360 unchanged, so most angles skip it.
    if (!(std::fabs(degrees) < 360.0f)) degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

// The fixture's user data holds the collider's address as an integer. Zero comes back as null,
// which the Record methods test for.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Gives an empty handle when the object is null or its last shared reference is already gone, so a
// pair can be recorded even while one of its colliders is being destroyed.
template <class T>
Handle<T> SafeHandle(T* object) {
    if (!object) return {};
    // Never throws, even for an object under destruction.
    auto shared = object->weak_from_this().lock();
    return shared ? Handle<T>(std::static_pointer_cast<T>(shared)) : Handle<T>();
}

// The smaller id fills the high 32 bits, so both argument orders give one key: ids 7 and 3 give (3
// << 32) | 7 either way. Sorting by key therefore goes by the smaller id first, then by the
// larger.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

}  // namespace

class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}
    // Box2D is locked here: only record.
    void BeginContact(b2Contact* contact) override { world_.RecordBegin(contact); }
    // Box2D also calls this outside a step, when a body or fixture with touching contacts is
    // destroyed. The exit is then queued like the others and waits for the next Deliver.
    void EndContact(b2Contact* contact) override { world_.RecordEnd(contact); }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Node* frame, const PhysicsScene* owner)
    : world_(std::make_unique<b2World>(b2Vec2(kDefaultGravity.x, kDefaultGravity.y))),
      recorder_(std::make_unique<ContactRecorder>(*this)),
      triggers_(std::make_unique<TriggerOverlaps>(*this)),
      frame_(frame),
      owner_(owner) {
    world_->SetContactListener(recorder_.get());
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    // Cleared after the last sub-step of each step, so a force lasts the whole step.
    world_->SetAutoClearForces(false);
    bodies_.reserve(128);
    statics_.reserve(32);
    pairs_.reserve(256);
    events_.reserve(256);
    stayKeys_.reserve(64);
    PhysicsSystem::Instance().Register(this);
}

PhysicsWorld::~PhysicsWorld() {
    ReleaseAll();
    // Box2D holds a plain pointer to the recorder, so its world goes first, while the recorder
    // still exists.
    world_.reset();
    if (auto* system = PhysicsSystem::Alive()) system->Unregister(this);
}

PhysicsWorld& PhysicsWorld::For(const Node* node) {
    if (node)
        if (auto* scene = node->GetComponentInParent<PhysicsScene>()) return scene->World();
    return PhysicsSystem::Instance().DefaultWorld();
}

Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
    // Resting bodies would not notice the change.
    for (Rigidbody2D* body : bodies_)
        if (body->body_) body->body_->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void PhysicsWorld::SetSubStepping(float maxTravel, int maxSubSteps) {
    subStepping_ = SubStepping::Of(maxTravel, maxSubSteps);
}

bool PhysicsWorld::SteppedAutomatically() const {
    return simulated_ && (!owner_ || owner_->IsActiveAndEnabled());
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

Vec2 PhysicsWorld::CanvasToWorld(Vec2 canvasPoint) const {
    return FrameInverse().Apply(canvasPoint) / kCanvasUnitsPerWorldUnit;
}

Vec2 PhysicsWorld::WorldToCanvas(Vec2 worldPoint) const {
    Vec2 local = worldPoint * kCanvasUnitsPerWorldUnit;
    return frame_ ? frame_->WorldMatrix().Apply(local) : local;
}

// ---- placement

Affine2D PhysicsWorld::FrameInverse() const {
    // During a step this is the value read at its start; outside one it is worked out from the
    // frame's current matrix. Without a frame it is the identity, so the world's space is then
    // canvas space itself.
    if (stepping_) return frameInverse_;
    return frame_ ? frame_->WorldMatrix().Inverse() : Affine2D{};
}

// Both ways give the node's matrix relative to the frame. Within a step the parent's part comes
// from the placement table, so nodes that share a parent share that work.
Affine2D PhysicsWorld::InFrame(const Node& node) const {
    if (stepping_) return ParentInFrame(node) * node.LocalMatrix();
    return FrameInverse() * node.WorldMatrix();
}

// Meaningful only during a step, when frameInverse_ and the placement table are current. For a
// node without a parent the frame's inverse alone is the answer.
const Affine2D& PhysicsWorld::ParentInFrame(const Node& node) const {
    const Node* parent = node.Parent();
    return parent ? PlacementOf(*parent).inFrame : frameInverse_;
}

// Looks the parent up by a linear search and computes its placement on a miss. The returned
// reference points into the table, so it must not be kept across another lookup, which may reuse
// the slot, or across ForgetPlacementsBelow, which moves entries.
const PhysicsWorld::Placement& PhysicsWorld::PlacementOf(const Node& parent) const {
    for (int i = 0; i < placementCount_; ++i)
        if (placements_[i].node == &parent) return placements_[i];
    // Few distinct parents: a full table recycles its entries in turn.
    const int slot = placementCount_ < kPlacements ? placementCount_++ : placementNext_++ % kPlacements;
    Placement& p = placements_[slot];
    p.node = &parent;
    p.inFrame = frameInverse_ * parent.WorldMatrix();
    p.inverse = p.inFrame.Inverse();
    p.degrees = std::atan2(p.inFrame.b, p.inFrame.a) * kRadToDeg;
    return p;
}

// Drops the cached placements that a change to this node has made stale, its own included. The
// last entry fills the gap, so the index stays put after a removal: the entry moved in has not
// been checked yet.
void PhysicsWorld::ForgetPlacementsBelow(const Node& moved) const {
    for (int i = 0; i < placementCount_;) {
        const Node* n = placements_[i].node;
        if (n == &moved || n->IsChildOf(&moved))
            placements_[i] = placements_[--placementCount_];
        else
            ++i;
    }
}

// The position stays in canvas units, and the angle is the direction of the matrix's x axis.
PhysicsWorld::Pose PhysicsWorld::PoseOf(const Affine2D& m) {
    Pose pose;
    pose.position = {m.tx, m.ty};
    pose.degrees = std::atan2(m.b, m.a) * kRadToDeg;
    pose.scale = ScaleOf(m);
    return pose;
}

// The x scale is the length of the first column and so is never negative; the y scale is the
// determinant divided by it and carries any mirroring. With a = -1, d = 1 and b = c = 0 the result
// is (1, -1), which PoseOf pairs with an angle of 180 degrees. A zero x scale gives zero for y
// too, which avoids dividing by zero.
Vec2 PhysicsWorld::ScaleOf(const Affine2D& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    return {sx, sx != 0 ? (m.a * m.d - m.b * m.c) / sx : 0};
}

bool PhysicsWorld::SamePlacement(const Pose& a, const Pose& b) {
    return std::fabs(a.position.x - b.position.x) <= kPlacementTolerance &&
           std::fabs(a.position.y - b.position.y) <= kPlacementTolerance &&
           std::fabs(WrapDegrees(a.degrees - b.degrees)) <= kAngleTolerance;
}

// Gives the answer SamePlacement would give for PoseOf(m) against itself, without computing the
// angle. It is false when the matrix holds a value that could never compare equal.
bool PhysicsWorld::SameAsItself(const Affine2D& m) {
    // x - x is 0 for a finite x and NaN otherwise, and WrapDegrees(0) is 0; atan2 is NaN only
    // for a NaN argument (infinite ones give finite angles).
    return std::isfinite(m.tx) && std::isfinite(m.ty) && !std::isnan(m.a) && !std::isnan(m.b);
}

// Moves the node to a pose given in world units and radians. The position is scaled to canvas
// units and taken through the inverse of the parent's placement; the rotation is the pose's angle
// minus the parent's. Under a parent turned by 30 degrees, an angle of pi / 2 gives a local
// rotation of 60. The node's z is kept.
void PhysicsWorld::WritePose(Node& node, Vec2 worldPosition, float radians) const {
    Affine2D inverse;
    float parentDegrees = 0;
    if (stepping_ && node.Parent()) {
        const Placement& parent = PlacementOf(*node.Parent());
        inverse = parent.inverse;
        parentDegrees = parent.degrees;
    } else {
        Affine2D parentInFrame = node.Parent() ? InFrame(*node.Parent()) : FrameInverse();
        inverse = parentInFrame.Inverse();
        parentDegrees = std::atan2(parentInFrame.b, parentInFrame.a) * kRadToDeg;
    }
    Vec2 local = inverse.Apply(worldPosition * kCanvasUnitsPerWorldUnit);
    node.SetLocalPosition({local.x, local.y, node.LocalPosition().z});
    node.SetLocalRotation(WrapDegrees(radians * kRadToDeg - parentDegrees));
    // A body whose node carries other synced nodes moved their parents.
    if (stepping_ && !node.Children().empty()) ForgetPlacementsBelow(node);
}

// Only position and angle go into the body, since a Box2D body has no scale; the pose's scale is
// left unused here.
b2Body* PhysicsWorld::CreateStaticBody(const Pose& pose) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {pose.position.x / kCanvasUnitsPerWorldUnit, pose.position.y / kCanvasUnitsPerWorldUnit};
    def.angle = pose.degrees / kRadToDeg;
    return world_->CreateBody(&def);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // Box2D would end the body's sensor contacts here.
    triggers_->ForgetBody(body);
    world_->DestroyBody(body);
}

// ---- stepping

void PhysicsWorld::Step(float dt) {
    if (stepping_ || delivering_) {
        Log::Error("PhysicsWorld::Step: called from inside a step or its contact calls; ignored");
        return;
    }
    // Written as a negated test so that NaN is refused along with zero and negative times.
    if (!(dt > 0)) return;
    // The frame is read once per step; every sync of this step uses it.
    frameInverse_ = FrameInverse();
    placementCount_ = 0;
    // Set only after frameInverse_ has been read: with the flag on, FrameInverse() would just
    // return the stored value of the step before.
    stepping_ = true;
    // By index, and nothing here runs components: the lists hold still.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep(*this, dt);
    for (size_t i = 0; i < statics_.size(); ++i) statics_[i]->PreStepStatic(*this);
    // Where Box2D's collide phase would test them: the positions it would see.
    triggers_->Update();
    const auto box2dStart = std::chrono::steady_clock::now();
    // The step is split evenly: a dt of 0.02 in 4 sub-steps runs Box2D four times with 0.005.
    // box2dStepCount_ then grows by 4 but stepCount_ by 1, and the stay calls go by stepCount_.
    const int subSteps = subStepping_.Count(*world_, dt);
    const float subDt = dt / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) world_->Step(subDt, velocityIterations_, positionIterations_);
    world_->ClearForces();
    box2dStepCount_ += subSteps;
    box2dSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - box2dStart).count();
    ++stepCount_;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PostStep(*this);
    // Must be off before Deliver, which returns at once while it is set. From here on handlers may
    // move nodes, so placements are read from live matrices again.
    stepping_ = false;
    placementCount_ = 0;
    Deliver();
    DeliverStays();
}

// ---- contacts

PhysicsWorld::PairRecord* PhysicsWorld::FindPair(uint64_t key) {
    // A binary search, so pairs_ must stay sorted by key; RecordBegin keeps it so by inserting at
    // the lower bound. The pointer is good only until a record is inserted or erased.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairRecord& r, uint64_t k) { return r.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::RecordBegin(b2Contact* contact) {
    RecordBegin(contact->GetFixtureA(), contact->GetFixtureB(), contact);
}

void PhysicsWorld::RecordEnd(b2Contact* contact) {
    RecordEnd(contact->GetFixtureA(), contact->GetFixtureB());
}

// Counts how many fixture pairs touch for one collider pair and queues an enter only for the
// first. If two pieces of a shape land on the same floor, touching goes 0, 1, 2 with one enter; as
// they lift off it goes 2, 1, 0 with one exit. Without a contact object the event's normal and
// point stay zero.
void PhysicsWorld::RecordBegin(const b2Fixture* fixtureA, const b2Fixture* fixtureB, b2Contact* contact) {
    if (muted_) return;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b || a == b) return;
    const uint64_t key = PairKey(a->id_, b->id_);
    // Box2D may pass the two fixtures in either order, so the event is always written from the
    // lower id's side. With lo moving at (1, 0) and hi at (4, 0), the relative velocity is (3, 0).
    // DeliverOne turns the signs round for hi.
    const bool aIsLo = a->id_ < b->id_;
    Collider2D* lo = aIsLo ? a : b;
    Collider2D* hi = aIsLo ? b : a;

    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairRecord& r, uint64_t k) { return r.key < k; });
    if (it == pairs_.end() || it->key != key) {
        PairRecord record;
        record.key = key;
        record.lo = SafeHandle(lo);
        record.hi = SafeHandle(hi);
        it = pairs_.insert(it, std::move(record));
    }
    if (it->touching++ > 0) return;  // another piece of the same pair already touches
    // Fixed at the first touch and kept in the record, so the exit is sent as the same kind as its
    // enter even if the fixtures have changed in between.
    it->trigger = fixtureA->IsSensor() || fixtureB->IsSensor();

    PendingEvent event;
    event.key = key;
    event.sequence = nextSequence_++;
    event.enter = true;
    event.trigger = it->trigger;
    const b2Body* loBody = (aIsLo ? fixtureA : fixtureB)->GetBody();
    const b2Body* hiBody = (aIsLo ? fixtureB : fixtureA)->GetBody();
    b2Vec2 relative = hiBody->GetLinearVelocity() - loBody->GetLinearVelocity();
    event.relativeVelocity = {relative.x, relative.y};
    if (!event.trigger && contact) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        int count = contact->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B.
        float sign = aIsLo ? 1.0f : -1.0f;
        event.normal = {manifold.normal.x * sign, manifold.normal.y * sign};
        // The point is the average of the manifold's points: (1, 0) and (3, 0) give (2, 0). The
        // test also avoids dividing by zero.
        if (count > 0) {
            b2Vec2 sum(0, 0);
            for (int i = 0; i < count; ++i) sum += manifold.points[i];
            event.point = {sum.x / count, sum.y / count};
        }
    }
    events_.push_back(event);
}

void PhysicsWorld::RecordEnd(const b2Fixture* fixtureA, const b2Fixture* fixtureB) {
    if (muted_) return;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b || a == b) return;
    const uint64_t key = PairKey(a->id_, b->id_);
    PairRecord* record = FindPair(key);
    // An end whose begin was not counted, for instance because recording was muted, is dropped
    // here, so the count cannot fall below zero.
    if (!record || record->touching == 0) return;
    if (--record->touching > 0) return;

    PendingEvent event;
    event.key = key;
    event.sequence = nextSequence_++;
    event.enter = false;
    event.trigger = record->trigger;
    const bool aIsLo = a->id_ < b->id_;
    const b2Body* loBody = (aIsLo ? fixtureA : fixtureB)->GetBody();
    const b2Body* hiBody = (aIsLo ? fixtureB : fixtureA)->GetBody();
    b2Vec2 relative = hiBody->GetLinearVelocity() - loBody->GetLinearVelocity();
    event.relativeVelocity = {relative.x, relative.y};
    events_.push_back(event);
}

// Sends the queued events if calls are allowed now; if not, they stay queued for a later call,
// such as the end of a step or the release of the last hold. A call made from inside a handler
// returns at once, and the loop already running picks up what was added.
void PhysicsWorld::Deliver() {
    if (stepping_ || delivering_ || muted_) return;
    if (auto* system = PhysicsSystem::Alive(); system && system->DeliveryHeld()) return;
    if (events_.empty()) return;
    // Colliders' creation order, not Box2D's internal one, decides who hears first; a
    // pair's own events keep the order they happened in. (std::sort does not allocate.)
    std::sort(events_.begin(), events_.end(), [](const PendingEvent& a, const PendingEvent& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
    delivering_ = true;
    // By index: handlers that disable colliders add exits, delivered in this same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, because a handler may queue more events and make the vector reallocate. Those
        // additions come after the sorted part and run in the order they were queued.
        PendingEvent event = events_[i];
        DeliverOne(event);
    }
    events_.clear();
    nextSequence_ = 0;
    PurgePairs();
    delivering_ = false;
}

// Compares two things in the record: delivered is what handlers have been told, touching is how
// the fixtures stand now. An enter passes only when delivered is false and an exit only when it is
// true, so an exit whose enter was skipped is not sent either.
void PhysicsWorld::DeliverOne(const PendingEvent& event) {
    PairRecord* record = FindPair(event.key);
    if (!record) return;
    // Strong references for the length of the calls; the record may move meanwhile.
    auto lo = std::static_pointer_cast<Collider2D>(record->lo.Weak().lock());
    auto hi = std::static_pointer_cast<Collider2D>(record->hi.Weak().lock());
    if (event.enter) {
        // Skipped when an earlier handler of the batch destroyed or disabled either side.
        if (record->delivered || !lo || !hi || !lo->IsLive() || !hi->IsLive()) return;
        record->delivered = true;
        // stepCount_ has already been raised when a step delivers, so a pair that enters in step 7
        // stores 7 and DeliverStays passes over it until step 8.
        record->enteredStep = stepCount_;
    } else {
        if (!record->delivered) return;
        // Touching again by now (another piece of a concave shape took over within the
        // batch): the overlap never ended, and the matching enter is skipped as delivered.
        if (record->touching > 0 && record->trigger == event.trigger) return;
        // Reached when the overlap has ended, or when the pair touches again as the other kind,
        // solid instead of trigger. In that second case the old kind gets its exit here and the
        // enter queued after it starts the new kind.
        record->delivered = false;
        if (!lo || !hi || lo->IsDead() || hi->IsDead()) return;
    }
    Rigidbody2D* loBody = lo->AttachedRigidbody();
    Rigidbody2D* hiBody = hi->AttachedRigidbody();
    // After an exit caused by a body going away the colliders no longer know it: it is
    // still the one above them.
    if (!event.enter) {
        if (!loBody && lo->GetNode()) loBody = lo->GetNode()->GetComponentInParent<Rigidbody2D>();
        if (!hiBody && hi->GetNode()) hiBody = hi->GetNode()->GetComponentInParent<Rigidbody2D>();
    }

    if (event.trigger) {
        const bool enter = event.enter;
        // Makes the function for one side's components, with the opposite collider as its
        // argument. ForEach has already picked out the components that implement the interface;
        // the cast is what reaches its methods from a Component pointer.
        auto call = [enter](Collider2D* other) {
            return [enter, other](Component* c) {
                if (auto* handler = dynamic_cast<ITriggerHandler*>(c)) {
                    if (enter)
                        handler->OnTriggerEnter2D(other);
                    else
                        handler->OnTriggerExit2D(other);
                }
            };
        };
        ContactRecipients::ForEach<ITriggerHandler>(lo.get(), loBody, call(hi.get()));
        ContactRecipients::ForEach<ITriggerHandler>(hi.get(), hiBody, call(lo.get()));
        return;
    }
    Collision2D seenByLo{
        lo.get(), hi.get(), loBody, hiBody, event.normal, event.point, event.relativeVelocity};
    // The same contact from the other side: colliders and bodies trade places, and a normal of (0,
    // 1) becomes (0, -1). The point is shared.
    Collision2D seenByHi{hi.get(),
                         lo.get(),
                         hiBody,
                         loBody,
                         event.normal * -1.0f,
                         event.point,
                         event.relativeVelocity * -1.0f};
    const bool enter = event.enter;
    auto call = [enter](const Collision2D* collision) {
        return [enter, collision](Component* c) {
            if (auto* handler = dynamic_cast<ICollisionHandler*>(c)) {
                if (enter)
                    handler->OnCollisionEnter2D(*collision);
                else
                    handler->OnCollisionExit2D(*collision);
            }
        };
    };
    ContactRecipients::ForEach<ICollisionHandler>(lo.get(), loBody, call(&seenByLo));
    ContactRecipients::ForEach<ICollisionHandler>(hi.get(), hiBody, call(&seenByHi));
}

// Works in two passes, because handlers may change pairs_ while they run. The first collects keys
// only, and the second looks each one up again and skips pairs that are gone or have a side that
// is no longer live.
void PhysicsWorld::DeliverStays() {
    stayKeys_.clear();
    for (const PairRecord& record : pairs_) {
        if (!record.trigger || !record.delivered || record.enteredStep >= stepCount_) continue;
        // Most overlaps have no stay handler on either side: they cost a bit test.
        Collider2D* lo = record.lo.Get();
        Collider2D* hi = record.hi.Get();
        if (lo && hi && !ContactRecipients::Any<ITriggerStayHandler>(lo, lo->AttachedRigidbody()) &&
            !ContactRecipients::Any<ITriggerStayHandler>(hi, hi->AttachedRigidbody()))
            continue;
        stayKeys_.push_back(record.key);
    }
    if (stayKeys_.empty()) return;
    delivering_ = true;
    for (size_t i = 0; i < stayKeys_.size(); ++i) {
        PairRecord* record = FindPair(stayKeys_[i]);
        if (!record || !record->delivered) continue;
        auto lo = std::static_pointer_cast<Collider2D>(record->lo.Weak().lock());
        auto hi = std::static_pointer_cast<Collider2D>(record->hi.Weak().lock());
        if (!lo || !hi || !lo->IsLive() || !hi->IsLive()) continue;
        auto call = [](Collider2D* other) {
            return [other](Component* c) {
                if (auto* handler = dynamic_cast<ITriggerStayHandler*>(c)) handler->OnTriggerStay2D(other);
            };
        };
        ContactRecipients::ForEach<ITriggerStayHandler>(lo.get(), lo->AttachedRigidbody(), call(hi.get()));
        ContactRecipients::ForEach<ITriggerStayHandler>(hi.get(), hi->AttachedRigidbody(), call(lo.get()));
    }
    // Cleared before the last Deliver, which would otherwise return without doing anything.
    delivering_ = false;
    // Stay handlers that disabled colliders left exits behind.
    Deliver();
}

// A record goes once nothing touches and no exit is owed, or when either collider is gone. One
// that still touches but was never delivered stays, so that its later end finds the count. Erasing
// keeps the remaining records in key order.
void PhysicsWorld::PurgePairs() {
    std::erase_if(pairs_, [](const PairRecord& r) {
        return (r.touching == 0 && !r.delivered) || !r.lo.IsAlive() || !r.hi.IsAlive();
    });
}

// Lets go of all bodies, colliders and contacts without any handler hearing of it: while muted_ is
// set, the Record methods drop what they are given, so clearing the overlaps queues no exits. The
// bodies and colliders are told before the lists are emptied, since the lists are how they are
// reached.
void PhysicsWorld::ReleaseAll() {
    muted_ = true;
    triggers_->Clear();
    for (Rigidbody2D* body : bodies_) body->ForgetWorld();
    for (Collider2D* collider : statics_) collider->ForgetBody();
    bodies_.clear();
    statics_.clear();
    pairs_.clear();
    events_.clear();
    muted_ = false;
}

}  // namespace engine
