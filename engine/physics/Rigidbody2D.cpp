/*
 * Ties one Box2D body to one node and keeps the two in step in both directions. Before a step
 * PreStep compares the node's placement with synced_, the placement last agreed on, and teleports
 * the body if they differ; after it PostStep writes the body's pose to the node and records the
 * result as the new synced_. Settings live in settings_ whether or not a body exists, and
 * CreateBody copies them into the body when the component is enabled. Operations that can end
 * contacts open a DeliveryHold first, so that handlers run only once the change is complete.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerOverlaps.h"

namespace engine {

namespace {

// Box2D works in radians, this component's interface in degrees; multiplying by this goes in and
// dividing by it comes back out.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kUnits = PhysicsWorld::kCanvasUnitsPerWorldUnit;

b2BodyType ToBox2D(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The parts of a node's local matrix, as Node::LocalMatrix reads them.
void LocalParts(const Node& node, float (&parts)[5]) {
    const Vec3 position = node.LocalPosition();
    const Vec3 scale = node.LocalScale();
    parts[0] = position.x;
    parts[1] = position.y;
    parts[2] = scale.x;
    parts[3] = scale.y;
    parts[4] = node.LocalRotation();
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// The body, world and collider list keep their empty defaults, so destroying a copy never touches
// the body of the original.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf<Rigidbody2D>(other), settings_(other.settings_) {}

Rigidbody2D::~Rigidbody2D() {
    // Only reached with a body when the node went without its lifecycle (process exit).
    if (!body_ || !world_) return;
    PhysicsWorld* world = world_;
    // Handlers must not hear of contacts ended here, as this object is already half gone; the flag
    // goes back once the body is destroyed.
    world->muted_ = true;
    for (Collider2D* c : colliders_) c->ForgetBody();
    colliders_.clear();
    world->DestroyBody(body_);
    std::erase(world->bodies_, this);
    body_ = nullptr;
    world_ = nullptr;
    world->muted_ = false;
}

void Rigidbody2D::OnEnable() {
    CreateBody();
}

void Rigidbody2D::OnDisable() {
    DestroyBody();
}

// Does nothing when a body exists or there is no node. On success the body is listed in its world,
// its pose equals the node's, and the eligible colliders below the node hang on it.
void Rigidbody2D::CreateBody() {
    Node* node = GetNode();
    if (body_ || !node) return;
    // Reattaching colliders can begin and end contacts; holding delivery keeps handlers from
    // seeing, or changing, a body that is only partly set up.
    PhysicsSystem::DeliveryHold hold;
    PhysicsWorld& world = PhysicsWorld::For(node);
    // The body would move its own frame along with it.
    if (world.Frame() == node) {
        Log::Warning("Rigidbody2D on \"" + node->Name() +
                     "\": the node of a PhysicsScene cannot carry a body");
        return;
    }
    const Affine2D inFrame = world.InFrame(*node);
    PhysicsWorld::Pose pose = PhysicsWorld::PoseOf(inFrame);

    b2BodyDef def;
    def.type = ToBox2D(settings_.type);
    // Poses are in canvas units: a node at (250, -100) in the frame gives a body at (2.5, -1), and
    // 90 degrees becomes about 1.571 radians.
    def.position = ToB2(pose.position / kUnits);
    def.angle = pose.degrees * kDegToRad;
    def.linearDamping = settings_.linearDrag;
    def.angularDamping = settings_.angularDrag;
    def.gravityScale = settings_.gravityScale;
    def.fixedRotation = settings_.freezeRotation;
    def.bullet = settings_.bullet;
    def.enabled = settings_.simulated;
    def.allowSleep = settings_.canSleep;
    // Box2D holds the bare address of this component, which is therefore valid only as long as
    // DestroyBody or the destructor removes the body first.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world_->CreateBody(&def);
    world_ = &world;
    world.bodies_.push_back(this);
    // Body and node agree from the start, so the first step sees no teleport. Flags left from an
    // earlier body are cleared as well, including a move target set while there was none.
    synced_ = inFrame;
    syncInputs_.valid = false;
    suspended_ = false;
    hasMoveTarget_ = false;
    restoreVelocity_ = false;

    // Colliders already in the world (as static ones, typically: added before this body, or
    // enabled first on the same node) move onto the body.
    std::vector<Collider2D*> found;
    node->GetComponentsInChildren(found);
    for (Collider2D* c : found) {
        // The search also returns colliders that belong to a nearer body further down the tree;
        // FindRigidbody leaves those where they are.
        if (!c->IsActiveAndEnabled() || c->FindRigidbody() != this) continue;
        c->Detach();
        c->Attach();
    }
    // Has to follow the attaching, because both the automatic mass and the inertia are computed
    // from the fixtures.
    ApplyMass();
}

// Detaches everything in a fixed order: contacts end while the colliders are still known, then the
// links are cut, and only when body_ is null do the surviving colliders attach again.
void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsSystem::DeliveryHold hold;
    PhysicsWorld* world = world_;
    std::vector<Collider2D*> former;
    // The list is moved aside so that colliders_ is already empty while the body goes, and the
    // loops below run over a vector nothing else changes.
    former.swap(colliders_);
    // The contacts end here and report with the colliders' ids, so those go afterwards.
    world->DestroyBody(body_);
    for (Collider2D* c : former) c->ForgetBody();
    std::erase(world->bodies_, this);
    body_ = nullptr;
    world_ = nullptr;
    // Colliders that stay enabled are static without their body.
    for (Collider2D* c : former)
        if (c->IsActiveAndEnabled()) c->Attach();
}

// Called when the world itself goes; its Box2D objects die with it, so only pointers are cleared
// and no collider is attached elsewhere.
void Rigidbody2D::ForgetWorld() {
    for (Collider2D* c : colliders_) c->ForgetBody();
    colliders_.clear();
    body_ = nullptr;
    world_ = nullptr;
}

// Starts from Box2D's own density-based mass and, unless auto mass is on, replaces the total while
// keeping the centre and the distribution. It must run again after anything that makes Box2D
// recompute the mass, such as a type or fixture change.
void Rigidbody2D::ApplyMass() {
    if (!body_ || settings_.type != BodyType2D::Dynamic) return;
    body_->ResetMassData();
    if (settings_.useAutoMass) return;
    // Summed from the fixtures to learn whether any shape has mass; without any, there is no
    // centre or inertia to scale and the division below would have no meaning.
    float shapeMass = 0;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
    }
    b2MassData current;
    body_->GetMassData(&current);
    b2MassData wanted;
    wanted.mass = std::max(settings_.mass, 1e-6f);
    wanted.center = shapeMass > 0 ? current.center : b2Vec2(0, 0);
    wanted.I = 0;
    if (shapeMass > 0) {
        // The shapes' inertia about the centre, scaled from their mass to the set one.
        float offset = b2Dot(wanted.center, wanted.center);
        // Box2D gives inertia about the body's origin, so the part due to the centre's offset is
        // taken off before scaling and added back after. With mass 2, inertia 5 and centre (1, 0)
        // the central part is 5 - 2 = 3; a set mass of 4 doubles it to 6, and 6 + 4 = 10 is passed
        // on.
        float centralI = (current.I - current.mass * offset) * (wanted.mass / current.mass);
        // Box2D asserts a positive central inertia; a vanishing one means no rotation.
        if (centralI > 1e-9f * (1.0f + wanted.mass * offset)) wanted.I = centralI + wanted.mass * offset;
    }
    body_->SetMassData(&wanted);
}

// ---- settings

void Rigidbody2D::SetBodyType(BodyType2D type) {
    settings_.type = type;
    if (!body_) return;
    PhysicsSystem::DeliveryHold hold;  // Box2D ends the body's contacts on a type change
    // Overlaps of static triggers are kept outside Box2D, which cannot end them itself. The test
    // skips this when the type stays the same, so such overlaps are not ended for nothing.
    if (body_->GetType() != ToBox2D(type)) world_->triggers_->EndBody(body_);
    body_->SetType(ToBox2D(type));
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    settings_.useAutoMass = on;
    ApplyMass();
}

float Rigidbody2D::Mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so those answer with the configured
    // value.
    return body_ && settings_.type == BodyType2D::Dynamic ? body_->GetMass() : settings_.mass;
}

void Rigidbody2D::SetMass(float mass) {
    // The lower bound keeps the mass positive: a mass of 0 or less is stored as 0.000001.
    settings_.mass = std::max(mass, 1e-6f);
    ApplyMass();
}

float Rigidbody2D::Inertia() const {
    // Measured about the body's origin, not its centre of mass, as Box2D reports it.
    return body_ ? body_->GetInertia() : 0.0f;
}

void Rigidbody2D::SetGravityScale(float scale) {
    settings_.gravityScale = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not wake a body for a new gravity scale; one asleep would hang where it is
        // until something touched it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDrag(float drag) {
    settings_.linearDrag = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(settings_.linearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    settings_.angularDrag = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // Box2D resets the mass to the density-based one when this flag changes, which would lose a
    // configured mass.
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    settings_.bullet = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    // A suspended body belongs to a node being destroyed and must not be enabled again; the
    // setting is stored all the same.
    if (!body_ || suspended_ || body_->IsEnabled() == simulated) return;
    PhysicsSystem::DeliveryHold hold;  // leaving the simulation ends the contacts
    if (!simulated) world_->triggers_->EndBody(body_);
    body_->SetEnabled(simulated);
}

void Rigidbody2D::SetCanSleep(bool canSleep) {
    settings_.canSleep = canSleep;
    if (body_) body_->SetSleepingAllowed(canSleep);
}

// ---- motion

Vec2 Rigidbody2D::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kDegToRad : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Both branches pass true to wake the body, since Box2D drops forces on a sleeping one. Bodies
// that are not dynamic ignore them.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::Position() const {
    if (body_) return FromB2(body_->GetPosition());
    if (!GetNode()) return {};
    const PhysicsWorld& world = PhysicsWorld::For(GetNode());
    // Without a body the node's place in its world's frame is used, so canvas (250, 0) reads as
    // (2.5, 0), the same units a body would give.
    return PhysicsWorld::PoseOf(world.InFrame(*GetNode())).position / kUnits;
}

float Rigidbody2D::Rotation() const {
    if (body_) return body_->GetAngle() / kDegToRad;
    if (!GetNode()) return 0;
    const PhysicsWorld& world = PhysicsWorld::For(GetNode());
    return PhysicsWorld::PoseOf(world.InFrame(*GetNode())).degrees;
}

// Without a body only the node is placed, keeping its present rotation. With one, body and node
// are both moved and then marked as agreeing.
void Rigidbody2D::SetPosition(Vec2 position) {
    Node* node = GetNode();
    if (!node) return;
    if (!body_) {
        PhysicsWorld::For(node).WritePose(*node, position, Rotation() * kDegToRad);
        return;
    }
    body_->SetTransform(ToB2(position), body_->GetAngle());
    if (settings_.type != BodyType2D::Static) body_->SetAwake(true);
    world_->WritePose(*node, position, body_->GetAngle());
    // Read back from the node rather than taken from the argument, so rounding in WritePose cannot
    // pass for a move by code at the next step. The recorded inputs describe the old placement and
    // are dropped.
    synced_ = world_->InFrame(*node);
    syncInputs_.valid = false;
}

void Rigidbody2D::SetRotation(float degrees) {
    Node* node = GetNode();
    if (!node) return;
    if (!body_) {
        PhysicsWorld::For(node).WritePose(*node, Position(), degrees * kDegToRad);
        return;
    }
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    if (settings_.type != BodyType2D::Static) body_->SetAwake(true);
    world_->WritePose(*node, FromB2(body_->GetPosition()), body_->GetAngle());
    synced_ = world_->InFrame(*node);
    syncInputs_.valid = false;
}

// Only the last target before a step counts; PreStep turns it into a velocity and clears it.
void Rigidbody2D::MovePosition(Vec2 position) {
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

// ---- step

void Rigidbody2D::PreStep(PhysicsWorld& world, float dt) {
    // Brings the body up to date in a set order: removal of destroyed nodes, teleport, collider
    // rescaling, then the move target, whose distance must be measured from the teleported
    // position.
    Node* node = GetNode();
    if (!body_ || !node || suspended_) return;
    if (node->IsDestroyedInHierarchy()) {
        // Its removal waits for the end of the frame; it must not act in the steps between.
        suspended_ = true;
        world.triggers_->EndBody(body_);
        body_->SetEnabled(false);
        return;
    }
    // A copy: the table of parent placements may recycle the entry.
    const Affine2D parentInFrame = world.ParentInFrame(*node);
    Vec2 scale;
    // The cheap path for a node that nobody touched: the recorded placement still stands, and just
    // its scale is needed for the colliders.
    if (SyncInputsHold(*node, parentInFrame)) {
        scale = PhysicsWorld::ScaleOf(syncInputs_.inFrame);
    } else {
        const Affine2D inFrame = parentInFrame * node->LocalMatrix();
        const PhysicsWorld::Pose pose = PhysicsWorld::PoseOf(inFrame);
        // Poses are compared, not raw matrices, and a difference counts as a teleport. The
        // velocity is left alone.
        bool same = PhysicsWorld::SamePlacement(pose, PhysicsWorld::PoseOf(synced_));
        if (!same) {
            body_->SetTransform(ToB2(pose.position / kUnits), pose.degrees * kDegToRad);
            if (settings_.type != BodyType2D::Static) body_->SetAwake(true);
            synced_ = inFrame;
            // After a teleport the node agrees with synced_ by definition, unless the placement
            // holds values that do not equal themselves.
            same = PhysicsWorld::SameAsItself(inFrame);
        }
        NoteSyncInputs(*node, parentInFrame, inFrame, same);
        scale = pose.scale;
    }
    // Backwards: a rebuild never removes a collider, but keeps this safe if one did.
    for (size_t i = colliders_.size(); i-- > 0;) {
        // The body already carries the node's position and rotation, so a collider on the same
        // node differs from it by scale alone; one on a descendant needs its full transform to the
        // body.
        Collider2D* c = colliders_[i];
        c->RefreshIfMoved(c->GetNode() == node ? Affine2D{scale.x, 0, 0, scale.y, 0, 0}
                                               : c->ToBodyTransform(world));
    }
    if (hasMoveTarget_) {
        hasMoveTarget_ = false;
        if (settings_.type != BodyType2D::Static) {
            velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
            Vec2 delta = moveTarget_ - FromB2(body_->GetPosition());
            // The velocity that covers the distance in exactly one step: from x = 1 to 1.5 with dt
            // = 0.02 it is 0.5 / 0.02 = 25 units per second. PostStep puts the earlier velocity
            // back.
            body_->SetLinearVelocity(ToB2(delta / dt));
            body_->SetAwake(true);
            restoreVelocity_ = true;
        }
    }
    // Taken last, since a teleport, a rebuilt collider or a move target may have woken the body.
    awakeBeforeStep_ = body_->IsAwake() && body_->IsEnabled();
}

void Rigidbody2D::PostStep(PhysicsWorld& world) {
    Node* node = GetNode();
    if (!body_ || !node || suspended_) return;
    // Comes before the early returns below, so that the borrowed velocity never outlives the step.
    if (restoreVelocity_) {
        restoreVelocity_ = false;
        body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    }
    // Static and disabled bodies are not moved by the step, and their nodes stay as code left
    // them.
    if (settings_.type == BodyType2D::Static || !body_->IsEnabled()) return;
    // A body that slept through the step has not moved.
    if (!awakeBeforeStep_ && !body_->IsAwake()) return;
    world.WritePose(*node, FromB2(body_->GetPosition()), body_->GetAngle());
    // The pose itself waits until a step finds the node changed, if one ever does.
    const Affine2D parentInFrame = world.ParentInFrame(*node);
    // Built from the node's local values after the write, so the next PreStep compares like with
    // like and finds no difference unless code or a parent moved the node.
    synced_ = parentInFrame * node->LocalMatrix();
    NoteSyncInputs(*node, parentInFrame, synced_, PhysicsWorld::SameAsItself(synced_));
}

void Rigidbody2D::NoteSyncInputs(const Node& node, const Affine2D& parentInFrame, const Affine2D& inFrame,
                                 bool sameAsSynced) {
    syncInputs_.parentInFrame = parentInFrame;
    LocalParts(node, syncInputs_.local);
    syncInputs_.inFrame = inFrame;
    // A placement that does not compare as the synced one (NaN parts) is compared every step.
    syncInputs_.valid = sameAsSynced;
}

// True only if neither the parent's placement nor the local values changed by a single bit. A
// mismatch without effect, such as 0 against -0, merely costs the full comparison in PreStep.
bool Rigidbody2D::SyncInputsHold(const Node& node, const Affine2D& parentInFrame) const {
    if (!syncInputs_.valid) return false;
    float local[5];
    LocalParts(node, local);
    // Bit for bit: the same inputs give the same placement, whatever their values.
    return std::memcmp(local, syncInputs_.local, sizeof local) == 0 &&
           std::memcmp(&parentInFrame, &syncInputs_.parentInFrame, sizeof parentInFrame) == 0;
}

}  // namespace engine
