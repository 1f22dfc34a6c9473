#include "engine/physics/TriggerOverlaps.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D counts a sensor as touching when the shapes (with their skins) are closer than this.
constexpr float kTouchDistance = 10.0f * b2_epsilon;
// The bounds test leaves room for that distance and for rounding.
constexpr float kCullMargin = 1e-3f;

// Within this of the boundary a closed form's rounding could differ from Box2D's distance
// query: it decides there itself. `scale` is the size of the coordinates involved.
float Band(float scale) {
    return 1e-4f + 1e-5f * scale;
}

// Box2D's contacts hold edges and chains first, then polygons, then circles.
int KindOrder(b2Shape::Type type) {
    switch (type) {
        case b2Shape::e_circle:
            return 2;
        case b2Shape::e_polygon:
            return 1;
        default:
            return 0;
    }
}

bool IsLine(b2Shape::Type type) {
    return type == b2Shape::e_edge || type == b2Shape::e_chain;
}

// The trigger fixtures' filter as the engine means it (it exposes none of its own).
const b2Filter kTriggerFilter{};

bool FiltersPair(const b2Filter& a, const b2Filter& b) {
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0) return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

// Distance from `p` to the boundary of a convex polygon it lies outside of.
float OutsideDistance(const b2PolygonShape& polygon, b2Vec2 p) {
    float best = FLT_MAX;
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 a = polygon.m_vertices[i];
        const b2Vec2 b = polygon.m_vertices[i + 1 < polygon.m_count ? i + 1 : 0];
        const b2Vec2 edge = b - a;
        const float t = std::clamp(b2Dot(p - a, edge) / b2Dot(edge, edge), 0.0f, 1.0f);
        best = std::min(best, b2DistanceSquared(p, a + t * edge));
    }
    return std::sqrt(best);
}

// `distance` between the shapes' cores against `radii`, the sum of their skins; the exact
// query settles what lies within `band` of the boundary.
template <class Exact>
bool Decide(float distance, float radii, float band, Exact&& exact) {
    const float excess = distance - (radii + kTouchDistance);
    if (excess < -band) return true;
    if (excess > band) return false;
    return exact();
}

}  // namespace

TriggerOverlaps::TriggerOverlaps(PhysicsWorld& world) : world_(world) {
    triggers_.reserve(32);
    candidates_.reserve(256);
    overlaps_.reserve(256);
}

b2Filter TriggerOverlaps::NeverPairs() {
    b2Filter filter;
    filter.categoryBits = 0;
    filter.maskBits = 0;
    filter.groupIndex = 0;
    return filter;
}

bool TriggerOverlaps::Touching(const b2Fixture* a, const b2Transform& xfA, const b2Fixture* b,
                               const b2Transform& xfB) {
    const b2Transform* ta = &xfA;
    const b2Transform* tb = &xfB;
    if (KindOrder(b->GetType()) < KindOrder(a->GetType())) {
        std::swap(a, b);
        std::swap(ta, tb);
    }
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    // Box2D makes no contact between two lines.
    if (IsLine(sa->GetType()) && IsLine(sb->GetType())) return false;
    auto exact = [&] { return b2TestOverlap(sa, 0, sb, 0, *ta, *tb); };

    if (sb->GetType() == b2Shape::e_circle && sa->GetType() != b2Shape::e_edge &&
        sa->GetType() != b2Shape::e_chain) {
        const auto* circle = static_cast<const b2CircleShape*>(sb);
        const b2Vec2 centre = b2Mul(*tb, circle->m_p);
        const float radii = sa->m_radius + circle->m_radius;
        if (sa->GetType() == b2Shape::e_circle) {
            const b2Vec2 other = b2Mul(*ta, static_cast<const b2CircleShape*>(sa)->m_p);
            const float scale = std::fabs(centre.x) + std::fabs(centre.y) + radii;
            return Decide(b2Distance(centre, other), radii, Band(scale), exact);
        }
        const auto* polygon = static_cast<const b2PolygonShape*>(sa);
        const b2Vec2 local = b2MulT(*ta, centre);
        float separation = -FLT_MAX;
        for (int i = 0; i < polygon->m_count; ++i)
            separation = std::max(separation, b2Dot(polygon->m_normals[i], local - polygon->m_vertices[i]));
        const float scale =
            std::fabs(centre.x) + std::fabs(centre.y) + std::fabs(local.x) + std::fabs(local.y) + radii;
        // Inside the core: no distance at all.
        if (separation <= 0) return true;
        // A separation never exceeds the distance: far ones need no more.
        if (separation > radii + kTouchDistance + Band(scale)) return false;
        return Decide(OutsideDistance(*polygon, local), radii, Band(scale), exact);
    }
    return exact();
}

bool TriggerOverlaps::Pairs(const b2Fixture* trigger, const b2Fixture* other) {
    if (!FiltersPair(kTriggerFilter, other->GetFilterData())) return false;
    // A joint between the bodies that does not let them collide keeps them apart.
    const b2Body* zone = trigger->GetBody();
    for (const b2JointEdge* edge = other->GetBody()->GetJointList(); edge; edge = edge->next)
        if (edge->other == zone && !edge->joint->GetCollideConnected()) return false;
    return true;
}

std::vector<TriggerOverlaps::Overlap>::iterator TriggerOverlaps::Find(const b2Fixture* trigger,
                                                                      const b2Fixture* other) {
    return std::lower_bound(overlaps_.begin(), overlaps_.end(), Overlap{trigger, other, 0},
                            [](const Overlap& x, const Overlap& y) {
                                return x.trigger != y.trigger ? std::less<>()(x.trigger, y.trigger)
                                                              : std::less<>()(x.other, y.other);
                            });
}

void TriggerOverlaps::End(std::vector<Overlap>::iterator it) {
    const b2Fixture* trigger = it->trigger;
    const b2Fixture* other = it->other;
    overlaps_.erase(it);
    world_.RecordEnd(trigger, other);
}

void TriggerOverlaps::Add(Collider2D* trigger) {
    b2Body* body = trigger->TargetBody();
    if (!body || Tracks(trigger)) return;
    triggers_.push_back({trigger, body});
}

void TriggerOverlaps::Remove(Collider2D* trigger) {
    for (const b2Fixture* f : trigger->Fixtures()) EndFixture(f);
    std::erase_if(triggers_, [trigger](const Entry& e) { return e.collider == trigger; });
}

bool TriggerOverlaps::Tracks(const Collider2D* trigger) const {
    return std::any_of(triggers_.begin(), triggers_.end(),
                       [trigger](const Entry& e) { return e.collider == trigger; });
}

void TriggerOverlaps::EndFixture(const b2Fixture* fixture) {
    for (size_t i = overlaps_.size(); i-- > 0;)
        if (overlaps_[i].trigger == fixture || overlaps_[i].other == fixture)
            End(overlaps_.begin() + static_cast<long>(i));
}

void TriggerOverlaps::EndBody(const b2Body* body) {
    for (size_t i = overlaps_.size(); i-- > 0;)
        if (overlaps_[i].trigger->GetBody() == body || overlaps_[i].other->GetBody() == body)
            End(overlaps_.begin() + static_cast<long>(i));
}

void TriggerOverlaps::ForgetBody(const b2Body* body) {
    EndBody(body);
    std::erase_if(triggers_, [body](const Entry& e) { return e.body == body; });
}

void TriggerOverlaps::WakeOverlapped(const Collider2D* trigger) {
    for (const b2Fixture* f : trigger->Fixtures()) {
        auto it = Find(f, nullptr);
        for (; it != overlaps_.end() && it->trigger == f; ++it)
            const_cast<b2Body*>(it->other->GetBody())->SetAwake(true);
    }
}

void TriggerOverlaps::WakeNear(const Collider2D* trigger) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->GetBody()->GetType() == b2_dynamicBody) fixture->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    const b2Vec2 extension(b2_aabbExtension, b2_aabbExtension);
    for (const b2Fixture* f : trigger->Fixtures()) {
        b2AABB bounds = f->GetAABB(0);
        bounds.lowerBound -= extension;
        bounds.upperBound += extension;
        world_.Native()->QueryAABB(&waker, bounds);
    }
}

void TriggerOverlaps::Update() {
    if (triggers_.empty()) return;
    ++generation_;
    // Box2D tests a static sensor's pairs with awake dynamic bodies only. Their fixtures' broad-
    // phase bounds hold the shapes where they are now (and where they were before the last step).
    candidates_.clear();
    for (const Rigidbody2D* rigidbody : world_.bodies_) {
        const b2Body* body = rigidbody->Body();
        if (!body || body->GetType() != b2_dynamicBody || !body->IsAwake() || !body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            candidates_.push_back({f->GetAABB(0), f, body});
    }
    const b2Vec2 margin(kCullMargin, kCullMargin);
    for (const Entry& entry : triggers_) {
        if (!entry.body->IsEnabled()) continue;
        const b2Transform& xfZone = entry.body->GetTransform();
        for (const b2Fixture* trigger : entry.collider->Fixtures()) {
            b2AABB bounds = trigger->GetAABB(0);
            bounds.lowerBound -= margin;
            bounds.upperBound += margin;
            // An unturned box: whatever lies wholly inside its core touches it.
            b2AABB core;
            const bool box = CoreBox(trigger, xfZone, core);
            for (const Candidate& c : candidates_) {
                if (!b2TestOverlap(bounds, c.bounds) || !Pairs(trigger, c.fixture)) continue;
                const bool inside = box && core.lowerBound.x <= c.bounds.lowerBound.x &&
                                    core.lowerBound.y <= c.bounds.lowerBound.y &&
                                    c.bounds.upperBound.x <= core.upperBound.x &&
                                    c.bounds.upperBound.y <= core.upperBound.y;
                if (!inside && !Touching(trigger, xfZone, c.fixture, c.body->GetTransform())) continue;
                auto it = Find(trigger, c.fixture);
                if (it != overlaps_.end() && it->trigger == trigger && it->other == c.fixture) {
                    it->seen = generation_;
                    continue;
                }
                overlaps_.insert(it, {trigger, c.fixture, generation_});
                world_.RecordBegin(trigger, c.fixture, nullptr);
            }
        }
    }
    // What was tested and not found again has ended; pairs of sleeping bodies hold.
    for (size_t i = overlaps_.size(); i-- > 0;) {
        const Overlap& o = overlaps_[i];
        if (o.seen == generation_) continue;
        const b2Body* body = o.other->GetBody();
        if (!body->IsAwake() || !body->IsEnabled() || !o.trigger->GetBody()->IsEnabled()) continue;
        End(overlaps_.begin() + static_cast<long>(i));
    }
}

bool TriggerOverlaps::CoreBox(const b2Fixture* trigger, const b2Transform& xf, b2AABB& core) {
    if (trigger->GetType() != b2Shape::e_polygon || xf.q.s != 0 || xf.q.c != 1) return false;
    const auto* polygon = static_cast<const b2PolygonShape*>(trigger->GetShape());
    if (polygon->m_count != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (polygon->m_normals[i].x != 0 && polygon->m_normals[i].y != 0) return false;
    core.lowerBound = core.upperBound = polygon->m_vertices[0];
    for (int i = 1; i < 4; ++i) {
        core.lowerBound = b2Min(core.lowerBound, polygon->m_vertices[i]);
        core.upperBound = b2Max(core.upperBound, polygon->m_vertices[i]);
    }
    core.lowerBound += xf.p;
    core.upperBound += xf.p;
    return true;
}

void TriggerOverlaps::Clear() {
    triggers_.clear();
    overlaps_.clear();
}

}  // namespace engine
