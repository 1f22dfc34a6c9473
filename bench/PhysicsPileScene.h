#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// A play-field-sized box (600 × 1200 canvas units inside, open at the top) and balls
// dropped into it in rows of eight, built either through the engine's components or
// straight into a bare Box2D world. Both builds make the same Box2D calls in the same
// order, so the two worlds step identically and a bench can weigh what the engine layer
// costs on top of Box2D.
struct PileLayout {
    int balls = 60;
    float radius = 35;  // canvas units
    float friction = 0.4f;
    float bounciness = 0;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float mass = 1;
    bool bullets = true;
    // Varies the fixed sideways jitter of the drop, and so the whole pile.
    int shuffle = 37;

    struct Wall {
        engine::Vec2 centre, size;
        const char* name;
    };
    static constexpr Wall kWalls[3] = {
        {{0, -20}, {680, 40}, "Floor"}, {{-320, 600}, {40, 1240}, "Left"}, {{320, 600}, {40, 1240}, "Right"}};

    // Canvas units, in the scene's space.
    engine::Vec2 BallPosition(int i) const {
        int row = i / 8, column = i % 8;
        float jitter = static_cast<float>((i * shuffle) % 11) - 5.0f;
        return {-262.5f + 75 * column + jitter, 80.0f + 80 * row};
    }
};

// Under `level` (which should carry the PhysicsScene and sit at the canvas origin).
// Nodes are configured while inactive so each body and fixture is made once, as it ends up.
inline std::vector<engine::Node*> BuildPileScene(engine::Node* level, const PileLayout& layout) {
    for (const PileLayout::Wall& wall : PileLayout::kWalls) {
        engine::Node* node = level->AddChild(wall.name);
        node->SetActive(false);
        node->SetLocalPosition(wall.centre);
        node->AddComponent<engine::BoxCollider2D>()->SetSize(wall.size);
        node->SetActive(true);
    }
    std::vector<engine::Node*> balls;
    for (int i = 0; i < layout.balls; ++i) {
        engine::Node* node = level->AddChild("Ball");
        node->SetActive(false);
        node->SetLocalPosition(layout.BallPosition(i));
        auto* body = node->AddComponent<engine::Rigidbody2D>();
        body->SetMass(layout.mass);
        body->SetLinearDrag(layout.linearDrag);
        body->SetAngularDrag(layout.angularDrag);
        body->SetBullet(layout.bullets);
        auto* circle = node->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(layout.radius);
        circle->SetFriction(layout.friction);
        circle->SetBounciness(layout.bounciness);
        node->SetActive(true);
        balls.push_back(node);
    }
    return balls;
}

// The same bodies in world units, with the mass set the way Rigidbody2D sets it.
inline std::vector<b2Body*> BuildPileWorld(b2World& world, const PileLayout& layout) {
    constexpr float kUnits = engine::PhysicsWorld::kCanvasUnitsPerWorldUnit;
    for (const PileLayout::Wall& wall : PileLayout::kWalls) {
        b2BodyDef def;
        def.position.Set(wall.centre.x / kUnits, wall.centre.y / kUnits);
        b2Body* body = world.CreateBody(&def);
        const float hx = wall.size.x / 2, hy = wall.size.y / 2;
        b2Vec2 corners[4] = {{-hx / kUnits, -hy / kUnits},
                             {hx / kUnits, -hy / kUnits},
                             {hx / kUnits, hy / kUnits},
                             {-hx / kUnits, hy / kUnits}};
        b2PolygonShape box;
        box.Set(corners, 4);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        fixture.density = 1;
        body->CreateFixture(&fixture);
    }
    std::vector<b2Body*> balls;
    for (int i = 0; i < layout.balls; ++i) {
        engine::Vec2 at = layout.BallPosition(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x / kUnits, at.y / kUnits);
        def.linearDamping = layout.linearDrag;
        def.angularDamping = layout.angularDrag;
        def.bullet = layout.bullets;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = layout.radius / kUnits;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = layout.friction;
        fixture.restitution = layout.bounciness;
        fixture.density = 1;
        body->CreateFixture(&fixture);
        b2MassData shape;
        body->GetMassData(&shape);
        b2MassData wanted;
        wanted.mass = layout.mass;
        wanted.center = shape.center;
        wanted.I = shape.I * (layout.mass / shape.mass);
        body->SetMassData(&wanted);
        balls.push_back(body);
    }
    return balls;
}
