/*
 * Keeps a collider's Box2D fixtures in step with its settings and its node. Attach picks a body,
 * either that of a Rigidbody2D or a static one of its own, and has BuildShape send its shapes
 * through a ShapeSink, which converts them to body space and stores them as pieces; CreateFixtures
 * then turns the pieces into fixtures. Later changes of shape or scale go through BuildFixtures,
 * which rewrites the fixtures where it can and replaces them otherwise, and AfterShapeChange
 * brings mass, bounds and sleeping bodies up to date. Detach undoes all of it, and ForgetBody
 * clears the pointers last.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerOverlaps.h"

namespace engine {

namespace {

constexpr float kUnits = PhysicsWorld::kCanvasUnitsPerWorldUnit;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Box2D welds points closer than half a slop; anything near that is not a usable shape.
constexpr float kMinEdge = b2_linearSlop;

// Positive when b points counter-clockwise from a, with y up; the winding, convexity and ear tests
// below rest on this sign.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace formula, positive for counter-clockwise points. The unit square from (0,0) sums to 0 +
// 1 + 1 + 0 = 2, which gives an area of 1.
float SignedArea(const Vec2* p, int n) {
    float area = 0;
    for (int i = 0; i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
    return area * 0.5f;
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// Rounding noise must not count as a change, or shapes would be rebuilt for nothing. The linear
// part is compared relative to its size above 1, so an entry of 50 may differ by 0.005; the
// translation may differ by 0.001 canvas units.
bool SameTransform(const Affine2D& x, const Affine2D& y) {
    const float linear = 1e-4f;
    return Near(x.a, y.a, linear * std::max(1.0f, std::fabs(y.a))) &&
           Near(x.b, y.b, linear * std::max(1.0f, std::fabs(y.b))) &&
           Near(x.c, y.c, linear * std::max(1.0f, std::fabs(y.c))) &&
           Near(x.d, y.d, linear * std::max(1.0f, std::fabs(y.d))) && Near(x.tx, y.tx, 1e-3f) &&
           Near(x.ty, y.ty, 1e-3f);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that only
// touches a candidate ear still blocks it.
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

// One shape in body space and Box2D units. Only the member chosen by the type is meaningful.
struct Collider2D::Piece {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    // Pieces are copied whole, so the edge gets defined end points even when it is not the shape
    // in use.
    Piece() { edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(1, 0)); }
    const b2Shape* Shape() const {
        switch (type) {
            case b2Shape::e_polygon:
                return &polygon;
            case b2Shape::e_edge:
                return &edge;
            default:
                return &circle;
        }
    }
};

// ---- shape sink

Collider2D::ShapeSink::ShapeSink(Collider2D& collider, const Affine2D& toBody)
    : collider_(collider), toBody_(toBody) {}

Vec2 Collider2D::ShapeSink::ToBody(Vec2 p) const {
    // The offset is added before the transform, so the node's scale and rotation apply to it too.
    return toBody_.Apply(collider_.settings_.offset + p) / kUnits;
}

void Collider2D::ShapeSink::AddCircle(Vec2 center, float radius) {
    // The lengths of the transformed axes are the scale factors. With a scale of 2 by 3, a radius
    // of 50 becomes 150 canvas units before the division.
    float sx = std::sqrt(toBody_.a * toBody_.a + toBody_.b * toBody_.b);
    float sy = std::sqrt(toBody_.c * toBody_.c + toBody_.d * toBody_.d);
    float r = radius * std::max(sx, sy) / kUnits;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(r > 0) || !std::isfinite(r)) return;
    Piece piece;
    piece.type = b2Shape::e_circle;
    Vec2 c = ToBody(center);
    piece.circle.m_p.Set(c.x, c.y);
    piece.circle.m_radius = r;
    collider_.pieces_.push_back(piece);
}

void Collider2D::ShapeSink::AddEdge(Vec2 a, Vec2 b) {
    Vec2 p = ToBody(a), q = ToBody(b);
    // Measured after scaling, so a strongly shrunk node can lose an edge that is long in its own
    // units.
    if ((q - p).Length() < kMinEdge) return;
    Piece piece;
    piece.type = b2Shape::e_edge;
    piece.edge.SetTwoSided({p.x, p.y}, {q.x, q.y});
    collider_.pieces_.push_back(piece);
}

// Cleans the outline in body space first: close points are merged, collinear ones removed and the
// winding made counter-clockwise. A convex outline within Box2D's vertex limit then becomes one
// piece; anything else is cut into triangles.
void Collider2D::ShapeSink::AddPolygon(const Vec2* points, int count) {
    std::vector<Vec2> poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) {
        Vec2 p = ToBody(points[i]);
        // One unusable coordinate drops the whole polygon.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (!poly.empty() && (p - poly.back()).Length() < kMinEdge) continue;
        poly.push_back(p);
    }
    while (poly.size() > 1 && (poly.front() - poly.back()).Length() < kMinEdge) poly.pop_back();
    // Collinear points only lengthen an edge.
    for (size_t i = 0; poly.size() >= 3 && i < poly.size();) {
        // The cross product of the two edges is twice the area of the triangle at this point.
        // After an erase the index stays where it is, because the next point has moved into its
        // place.
        Vec2 prev = poly[(i + poly.size() - 1) % poly.size()], next = poly[(i + 1) % poly.size()];
        if (std::fabs(Cross(poly[i] - prev, next - poly[i])) < kMinEdge * kMinEdge * 0.5f)
            poly.erase(poly.begin() + static_cast<long>(i));
        else
            ++i;
    }
    int n = static_cast<int>(poly.size());
    if (n < 3) return;
    // The convexity test, the ear test and AddConvex all need counter-clockwise order. The caller
    // may pass either winding, and a mirroring transform flips it as well.
    if (SignedArea(poly.data(), n) < 0) std::reverse(poly.begin(), poly.end());

    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        convex = Cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]) > 0;
    if (convex && n <= b2_maxPolygonVertices) {
        AddConvex(poly.data(), n);
        return;
    }
    // Ear clipping: small polygons, built rarely.
    std::vector<int> index(n);
    // Ears are cut from this list of remaining vertices, while the points themselves stay in
    // place. Cutting the ear at vertex 1 turns {0, 1, 2, 3} into {0, 2, 3}.
    for (int i = 0; i < n; ++i) index[i] = i;
    // Each round removes one vertex or leaves the loop, so n - 3 rounds are enough and this is
    // only a backstop.
    int guard = n * n;
    while (index.size() > 3 && guard-- > 0) {
        const int m = static_cast<int>(index.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            Vec2 a = poly[index[(i + m - 1) % m]], b = poly[index[i]], c = poly[index[(i + 1) % m]];
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                int k = index[j];
                // The ear's own corners would count as inside and block every ear.
                if (k == index[(i + m - 1) % m] || k == index[i] || k == index[(i + 1) % m]) continue;
                empty = !PointInTriangle(poly[k], a, b, c);
            }
            if (!empty) continue;
            const Vec2 tri[3] = {a, b, c};
            AddConvex(tri, 3);
            index.erase(index.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    // More than three vertices are left when no ear was found, and then there is no last triangle
    // to add.
    if (index.size() == 3) {
        const Vec2 tri[3] = {poly[index[0]], poly[index[1]], poly[index[2]]};
        AddConvex(tri, 3);
    }
}

// Takes counter-clockwise points already in body space. A clockwise outline has a negative area
// and is dropped by the area test along with the slivers.
void Collider2D::ShapeSink::AddConvex(const Vec2* bodyPoints, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return;
    // Box2D asserts on slivers: keep only pieces with a real area.
    if (SignedArea(bodyPoints, count) < kMinEdge * kMinEdge) return;
    for (int i = 0; i < count; ++i)
        if ((bodyPoints[(i + 1) % count] - bodyPoints[i]).Length() < kMinEdge) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i].Set(bodyPoints[i].x, bodyPoints[i].y);
    Piece piece;
    piece.type = b2Shape::e_polygon;
    piece.polygon.Set(v, count);
    collider_.pieces_.push_back(piece);
}

// ---- lifetime

Collider2D::Collider2D() = default;

// A copy takes over the settings only. It starts outside the world and gets a body and fixtures of
// its own when it is attached.
Collider2D::Collider2D(const Collider2D& other) : Component(other), settings_(other.settings_) {}

Collider2D::~Collider2D() {
    // Only reached in the world when the node went without its lifecycle (process exit).
    if (!IsInWorld() || !world_) return;
    PhysicsWorld* world = world_;
    world->muted_ = true;
    // The body or the world lists this collider by raw pointer, so the entry has to go before the
    // object does.
    if (rigidbody_) {
        DestroyFixtures();
        std::erase(rigidbody_->colliders_, this);
    } else {
        world->DestroyBody(staticBody_);
        std::erase(world->statics_, this);
    }
    ForgetBody();
    world->muted_ = false;
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // The search ends at the first Rigidbody2D, even one whose body does not exist. The result is
    // then null, and a body further up is not used instead.
    for (const Node* n = GetNode(); n; n = n->Parent())
        if (auto* body = n->GetComponent<Rigidbody2D>()) return body->HasBody() ? body : nullptr;
    return nullptr;
}

// Null while the collider is attached to nothing; callers test for that.
b2Body* Collider2D::TargetBody() const {
    return rigidbody_ ? rigidbody_->body_ : staticBody_;
}

Affine2D Collider2D::ToBodyTransform(const PhysicsWorld& world) const {
    Affine2D inFrame = world.InFrame(*GetNode());
    Node* bodyNode = rigidbody_ ? rigidbody_->GetNode() : nullptr;
    // The body already carries the node's position and rotation, so only the scale is left to
    // build into the shape. A node at (300, 40), turned by 30 degrees and scaled by 2, gives a
    // plain scale of 2.
    if (!bodyNode || bodyNode == GetNode()) {
        PhysicsWorld::Pose pose = PhysicsWorld::PoseOf(inFrame);
        return {pose.scale.x, 0, 0, pose.scale.y, 0, 0};
    }
    // The body frame is its node's placement without scale.
    PhysicsWorld::Pose bodyPose = PhysicsWorld::PoseOf(world.InFrame(*bodyNode));
    // For a node below the body the shape also needs its place relative to it. With an unrotated
    // body at (100, 0) and the collider's node at (150, 0), the translation is (50, 0).
    Affine2D bodyFrame = Affine2D::Trs(bodyPose.position, bodyPose.degrees, {1, 1});
    return bodyFrame.Inverse() * inFrame;
}

// Does nothing when already attached, so a repeated call adds no second set of fixtures. The world
// and body are set first because the transform and the fixtures are worked out from them.
void Collider2D::Attach() {
    Node* node = GetNode();
    if (IsInWorld() || !node || !IsActiveAndEnabled()) return;
    if (Rigidbody2D* body = FindRigidbody()) {
        world_ = body->world_;
        rigidbody_ = body;
        body->colliders_.push_back(this);
    } else {
        world_ = &PhysicsWorld::For(node);
        PhysicsWorld::Pose pose = PhysicsWorld::PoseOf(world_->InFrame(*node));
        staticBody_ = world_->CreateStaticBody(pose);
        // PreStepStatic compares the node with this pose to see whether the static body must
        // follow.
        syncedPosition_ = pose.position;
        syncedDegrees_ = pose.degrees;
        world_->statics_.push_back(this);
    }
    id_ = PhysicsSystem::Instance().NextColliderId();
    suspended_ = false;
    builtToBody_ = ToBodyTransform(*world_);
    pieces_.clear();
    ShapeSink sink(*this, builtToBody_);
    BuildShape(sink);
    CreateFixtures();
    if (rigidbody_) {
        // Comes after the fixtures exist so that the mass can take them into account. The body is
        // woken because a sleeping one would not react to its new shape.
        rigidbody_->ApplyMass();
        rigidbody_->body_->SetAwake(true);
    }
}

// The static branch destroys no fixtures one by one, since they go with their body. The collider
// is taken off its owner's list in both branches before the pointers are cleared.
void Collider2D::Detach() {
    if (!world_) return;
    PhysicsSystem::DeliveryHold hold;  // the exits go out once everything is consistent
    PhysicsWorld* world = world_;
    if (rigidbody_) {
        Rigidbody2D* body = rigidbody_;
        DestroyFixtures();
        std::erase(body->colliders_, this);
        body->ApplyMass();
    } else if (staticBody_) {
        world->DestroyBody(staticBody_);
        std::erase(world->statics_, this);
    }
    ForgetBody();
}

// Touches nothing in Box2D, so it is also right after the body has been destroyed elsewhere. The
// settings stay, and the next Attach works out the rest again.
void Collider2D::ForgetBody() {
    fixtures_.clear();
    tracked_ = false;
    staticBody_ = nullptr;
    rigidbody_ = nullptr;
    world_ = nullptr;
    id_ = 0;
}

void Collider2D::CreateFixtures() {
    b2Body* body = TargetBody();
    if (!body) return;
    // A trigger on its own static body stays in the broad phase but pairs with nothing there.
    const bool tracked = settings_.isTrigger && !rigidbody_;
    fixtures_.reserve(pieces_.size());
    for (const Piece& piece : pieces_) {
        b2FixtureDef def;
        // Box2D clones the shape when it creates the fixture, so pointing into the pieces is
        // enough.
        def.shape = piece.Shape();
        def.friction = settings_.friction;
        def.restitution = settings_.bounciness;
        // Triggers carry no mass: adding a sensor must not change how a body moves.
        def.density = settings_.isTrigger ? 0.0f : settings_.density;
        def.isSensor = settings_.isTrigger;
        if (tracked) def.filter = TriggerOverlaps::NeverPairs();
        // Leads from a fixture back to its collider; RefreshMaterial uses it to pick out its own
        // contacts.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&def));
    }
    if (tracked) {
        // Registered only once the fixtures are there. The flag makes DestroyFixtures take the
        // collider out again, whatever the trigger setting has become by then.
        world_->triggers_->Add(this);
        tracked_ = true;
    }
}

// The trigger bookkeeping comes first because it is handed the fixtures, which must still exist at
// that point.
void Collider2D::DestroyFixtures() {
    b2Body* body = TargetBody();
    // Box2D ends the fixtures' contacts as they go; the static triggers' overlaps end with them.
    if (world_ && tracked_) {
        world_->triggers_->Remove(this);
        tracked_ = false;
    } else if (world_) {
        for (b2Fixture* f : fixtures_) world_->triggers_->EndFixture(f);
    }
    if (body)
        for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::BuildFixtures(const Affine2D& toBody, bool allowInPlace) {
    PhysicsSystem::DeliveryHold hold;
    // Remembered so that RefreshIfMoved can tell whether a later transform differs from the one
    // built here.
    builtToBody_ = toBody;
    pieces_.clear();
    ShapeSink sink(*this, toBody);
    BuildShape(sink);
    // The fixtures can be rewritten only if count and kinds match one by one. A circle with a new
    // radius does; a polygon that goes from four triangles to five does not.
    bool inPlace = allowInPlace && pieces_.size() == fixtures_.size();
    for (size_t i = 0; inPlace && i < pieces_.size(); ++i)
        inPlace = fixtures_[i]->GetType() == pieces_[i].type;
    if (inPlace) {
        // Box2D's contacts of the old shape would wake their bodies (in AfterShapeChange).
        if (tracked_) world_->triggers_->WakeNear(this);
        // Same kinds of shape: rewrite them so the contacts (and trigger overlaps) carry on.
        for (size_t i = 0; i < pieces_.size(); ++i) {
            // This is the fixture's own clone. Overwriting it leaves the bounds and the mass out
            // of date until AfterShapeChange runs.
            b2Shape* shape = fixtures_[i]->GetShape();
            switch (pieces_[i].type) {
                case b2Shape::e_circle:
                    *static_cast<b2CircleShape*>(shape) = pieces_[i].circle;
                    break;
                case b2Shape::e_polygon:
                    *static_cast<b2PolygonShape*>(shape) = pieces_[i].polygon;
                    break;
                case b2Shape::e_edge:
                    *static_cast<b2EdgeShape*>(shape) = pieces_[i].edge;
                    break;
                default:
                    break;
            }
        }
    } else {
        DestroyFixtures();
        CreateFixtures();
    }
    AfterShapeChange();
}

void Collider2D::AfterShapeChange() {
    b2Body* body = TargetBody();
    if (!body) return;
    if (rigidbody_) rigidbody_->ApplyMass();
    // Re-placing the body where it is refreshes the fixtures' bounds in the broad phase.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // A moving body only needs waking itself; the search for neighbours below is for static ones.
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
        return;
    }
    // A static shape that grew must wake what rests against it, or sleeping bodies would
    // never notice.
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
            // Returning true lets the query go on to the next fixture.
            return true;
        }
    } waker;
    // The contact list covers what the old shape met. The query below uses the refreshed bounds
    // and so also reaches bodies that have no contact with it yet.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    if (tracked_) world_->triggers_->WakeOverlapped(this);
    for (b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            body->GetWorld()->QueryAABB(&waker, f->GetAABB(child));
}

void Collider2D::ShapeChanged() {
    // Outside the world there is nothing to rebuild: Attach reads the current settings when its
    // turn comes.
    if (world_) BuildFixtures(ToBodyTransform(*world_), true);
}

void Collider2D::RefreshIfMoved(const Affine2D& toBody) {
    if (!SameTransform(toBody, builtToBody_)) BuildFixtures(toBody, true);
}

// Makes the static body follow its node before a step. Position and rotation move the body, while
// a change of scale rebuilds the shape.
void Collider2D::PreStepStatic(PhysicsWorld& world) {
    Node* node = GetNode();
    if (!staticBody_ || !node || suspended_) return;
    if (node->IsDestroyedInHierarchy()) {
        suspended_ = true;
        // Leaving the simulation ends the overlaps, as Box2D ends the body's contacts.
        world.triggers_->EndBody(staticBody_);
        // Disabling takes the body out of the simulation but keeps it, so Detach can still destroy
        // it later.
        staticBody_->SetEnabled(false);
        return;
    }
    PhysicsWorld::Pose pose = PhysicsWorld::PoseOf(world.InFrame(*node));
    PhysicsWorld::Pose synced;
    synced.position = syncedPosition_;
    synced.degrees = syncedDegrees_;
    Affine2D toBody{pose.scale.x, 0, 0, pose.scale.y, 0, 0};
    if (!PhysicsWorld::SamePlacement(pose, synced)) {
        if (tracked_) world.triggers_->WakeNear(this);  // what its contacts would wake
        staticBody_->SetTransform({pose.position.x / kUnits, pose.position.y / kUnits},
                                  pose.degrees * kDegToRad);
        syncedPosition_ = pose.position;
        syncedDegrees_ = pose.degrees;
        // Skipped when the scale changed too, because the rebuild below then ends in
        // AfterShapeChange itself.
        if (SameTransform(toBody, builtToBody_)) AfterShapeChange();  // wakes what it now meets
    }
    RefreshIfMoved(toBody);
}

bool Collider2D::IsLive() const {
    const Node* node = GetNode();
    return IsInWorld() && !suspended_ && !IsDestroyed() && node && !node->IsDestroyedInHierarchy();
}

// ---- settings

void Collider2D::SetIsTrigger(bool trigger) {
    if (settings_.isTrigger == trigger) return;
    settings_.isTrigger = trigger;
    if (!world_) return;
    // A new fixture, so the pair ends as one kind and begins as the other.
    PhysicsSystem::DeliveryHold hold;
    // The pieces are reused, since the shape is the same. Destroying goes by the tracked flag and
    // creating by the new setting, so each side is handled as the kind it is.
    DestroyFixtures();
    CreateFixtures();
    AfterShapeChange();
}

void Collider2D::RefreshMaterial() {
    b2Body* body = TargetBody();
    if (!body) return;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(settings_.friction);
        f->SetRestitution(settings_.bounciness);
        f->SetDensity(settings_.isTrigger ? 0.0f : settings_.density);
    }
    // Contacts mix the materials once, when they begin.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        const uintptr_t self = reinterpret_cast<uintptr_t>(this);
        // The body's contact list may include contacts of other colliders on the same body; those
        // keep their values.
        if (contact->GetFixtureA()->GetUserData().pointer != self &&
            contact->GetFixtureB()->GetUserData().pointer != self)
            continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
    // Box2D does not update a body's mass when a fixture's density changes, so it is worked out
    // again here.
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::SetFriction(float friction) {
    // Negative values and NaN both become 0; there is no upper limit. The same holds for
    // bounciness and density.
    settings_.friction = std::max(0.0f, friction);
    RefreshMaterial();
}

void Collider2D::SetBounciness(float bounciness) {
    settings_.bounciness = std::max(0.0f, bounciness);
    RefreshMaterial();
}

void Collider2D::SetDensity(float density) {
    settings_.density = std::max(0.0f, density);
    RefreshMaterial();
}

void Collider2D::SetOffset(Vec2 offset) {
    settings_.offset = offset;
    ShapeChanged();
}

// Tests against the body's current placement, so a node moved since the last step is still found
// at its old place. Edges contain no points, so a collider made only of them gives false.
bool Collider2D::OverlapPoint(Vec2 canvasPoint) const {
    if (!world_) return false;
    Vec2 p = world_->CanvasToWorld(canvasPoint);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

}  // namespace engine
