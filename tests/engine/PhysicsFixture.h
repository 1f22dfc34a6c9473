#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ICollisionHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/ITriggerStayHandler.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

// What a contact handler saw: which call, from whom, and the state of the world then.
struct ContactCall {
    std::string what;   // "enter", "exit", "stay", "hit", "part"
    std::string other;  // the other collider's node name
    int64_t step = 0;
    bool worldLocked = false;
};

// Records every trigger and collision call its node receives; an optional reaction runs on
// each enter.
class ContactLog : public engine::ComponentOf<ContactLog>,
                   public engine::ITriggerHandler,
                   public engine::ITriggerStayHandler,
                   public engine::ICollisionHandler {
public:
    std::vector<ContactCall> calls;
    std::vector<engine::Collision2D> hits;
    std::function<void(engine::Collider2D* other)> onEnter;
    engine::PhysicsWorld* world = nullptr;       // the world whose state each call notes
    std::vector<ContactCall>* mirror = nullptr;  // outlives the log when its node goes

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.what != "stay") out.push_back(c.what + ":" + c.other);
        return out;
    }

    void OnTriggerEnter2D(engine::Collider2D* other) override {
        Add("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(engine::Collider2D* other) override { Add("exit", other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Add("stay", other); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Add("hit", c.otherCollider);
        hits.push_back(c);
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("part", c.otherCollider); }

private:
    void Add(const char* what, engine::Collider2D* other) {
        calls.push_back({what, other && other->GetNode() ? other->GetNode()->Name() : "?",
                         world ? world->StepCount() : -1, world ? world->Native()->IsLocked() : false});
        if (mirror) mirror->push_back(calls.back());
    }
};

class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = engine::Time::kFixedDeltaTime;

    // A scene root with its own physics world.
    engine::Node* Scene(const char* name = "Level") {
        engine::Node* root = engine::Runtime::Instance().Root()->AddChild(name);
        root->AddComponent<engine::PhysicsScene>();
        return root;
    }
    // A dynamic ball; positions and radius in canvas units.
    static engine::Node* Ball(engine::Node* parent, engine::Vec2 at, float radius = 50,
                              const char* name = "Ball") {
        engine::Node* node = parent->AddChild(name);
        node->SetLocalPosition(at);
        node->AddComponent<engine::Rigidbody2D>();
        node->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return node;
    }
    // A static box (a wall, a floor or, as a trigger, a zone).
    static engine::Node* Box(engine::Node* parent, engine::Vec2 centre, engine::Vec2 size,
                             bool trigger = false, const char* name = "Box") {
        engine::Node* node = parent->AddChild(name);
        node->SetLocalPosition(centre);
        auto* box = node->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return node;
    }
    static engine::Rigidbody2D* Body(engine::Node* node) { return node->GetComponent<engine::Rigidbody2D>(); }
    static engine::Vec2 At(const engine::Node* node) { return node->LocalPosition().XY(); }

    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Instance().Tick(kStep);
    }
};
