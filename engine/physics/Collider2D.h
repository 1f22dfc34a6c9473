#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider becomes fixtures of the nearest Rigidbody2D at or
// above its node; without one (or while that body does not exist) it sits on a static body
// of its own that follows the node. Sizes are canvas units in the node's space, so the
// node's scale scales the shape; a rescaled node's shape is rebuilt before the next step.
//
// Triggers (isTrigger) detect and report but do not push. Box2D only pairs a static or
// kinematic body with a dynamic one, so a static trigger reports dynamic bodies only. A
// trigger on a static body of its own gets no Box2D contacts: the world's TriggerOverlaps
// tests its overlaps, with the same results.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return settings_.isTrigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return settings_.friction; }
    void SetFriction(float friction);
    // Restitution: 0 stops dead, 1 bounces back at full speed.
    float Bounciness() const { return settings_.bounciness; }
    void SetBounciness(float bounciness);
    // Mass per square world unit, used when the body has auto mass (and for its inertia).
    float Density() const { return settings_.density; }
    void SetDensity(float density);
    // Canvas units in the node's space.
    Vec2 Offset() const { return settings_.offset; }
    void SetOffset(Vec2 offset);

    // The body this collider is a fixture of (null while static or not in the world).
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
    bool IsInWorld() const { return world_ != nullptr; }
    PhysicsWorld* World() const { return world_; }
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    // Whether a point (canvas world coordinates) lies inside the collider as the world
    // last placed it.
    bool OverlapPoint(Vec2 canvasPoint) const;

protected:
    // Receives the shape in the collider's own canvas units (the offset is added here).
    class ShapeSink {
    public:
        void AddCircle(Vec2 center, float radius);
        // Any simple polygon, either winding: convex ones of up to 8 points stay whole,
        // others are cut into triangles. Degenerate pieces are dropped.
        void AddPolygon(const Vec2* points, int count);
        void AddEdge(Vec2 a, Vec2 b);

    private:
        friend class Collider2D;
        ShapeSink(Collider2D& collider, const Affine2D& toBody);
        Vec2 ToBody(Vec2 p) const;
        void AddConvex(const Vec2* bodyPoints, int count);

        Collider2D& collider_;
        Affine2D toBody_;
    };

    Collider2D();
    Collider2D(const Collider2D& other);

    virtual void BuildShape(ShapeSink& sink) const = 0;
    // A shape setting changed: rebuild the fixtures now if the collider is in the world.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;
    friend class PhysicsScene;
    friend class TriggerOverlaps;
    struct Piece;

    struct Settings {
        bool isTrigger = false;
        float friction = 0.4f;
        float bounciness = 0;
        float density = 1;
        Vec2 offset{};
    };

    void Attach();
    void Detach();
    // The body's Box2D object is gone already (destroyed with its body or its world).
    void ForgetBody();
    Rigidbody2D* FindRigidbody() const;
    b2Body* TargetBody() const;
    // The map from this node's space to the body's, in canvas units.
    Affine2D ToBodyTransform(const PhysicsWorld& world) const;
    // Builds the pieces for `toBody` and either updates the fixtures in place (same kinds
    // and count: contacts carry on) or replaces them.
    void BuildFixtures(const Affine2D& toBody, bool allowInPlace);
    void CreateFixtures();
    void DestroyFixtures();
    void RefreshMaterial();
    void AfterShapeChange();
    void PreStepStatic(PhysicsWorld& world);
    // Rebuilds when the node's scale (or its place under the body) changed.
    void RefreshIfMoved(const Affine2D& toBody);
    bool IsLive() const;

    Settings settings_;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* staticBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<Piece> pieces_;
    Affine2D builtToBody_{};
    uint32_t id_ = 0;  // fresh on every attach; contact pairs are keyed by it
    Vec2 syncedPosition_{};
    float syncedDegrees_ = 0;
    bool suspended_ = false;
    bool tracked_ = false;  // a static trigger whose overlaps TriggerOverlaps tests
};

}  // namespace engine
