// Static trigger zones are tested by the engine itself rather than through Box2D sensor
// contacts; these cases hold it to Box2D's own answers and to the events around removals.
#include <cmath>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979323846f;

enum class Shape { Box, Circle, Triangle, Edge };

// Half the extent along +x of each shape as built below, in canvas units, and its skin.
float Reach(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return 100;  // the zone; a ball box is 40 wide (see BallReach)
        case Shape::Circle:
            return 50;
        case Shape::Triangle:
            return 60;
        case Shape::Edge:
            return 0;
    }
    return 0;
}
float BallReach(Shape shape) {
    return shape == Shape::Edge ? 0 : 20;
}
// Polygons and edges carry Box2D's skin (b2_polygonRadius: one canvas unit); circles none.
float Skin(Shape shape) {
    return shape == Shape::Circle ? 0 : b2_polygonRadius * engine::PhysicsWorld::kCanvasUnitsPerWorldUnit;
}

void AddShape(Node* node, Shape shape, bool zone) {
    engine::Collider2D* collider = nullptr;
    switch (shape) {
        case Shape::Box: {
            auto* box = node->AddComponent<engine::BoxCollider2D>();
            box->SetSize(zone ? Vec2{200, 100} : Vec2{40, 40});
            collider = box;
            break;
        }
        case Shape::Circle: {
            auto* circle = node->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(zone ? 50 : 20);
            collider = circle;
            break;
        }
        case Shape::Triangle: {
            auto* poly = node->AddComponent<engine::PolygonCollider2D>();
            poly->SetPoints({{-60, -50}, {60, 0}, {-60, 50}});
            collider = poly;
            break;
        }
        case Shape::Edge: {
            auto* edge = node->AddComponent<engine::EdgeCollider2D>();
            edge->SetPoints({{0, -50}, {0, 50}});
            collider = edge;
            break;
        }
    }
    collider->SetIsTrigger(zone);
}

// Whether a Box2D world of its own, holding copies of the two fixtures where they are (the
// zone's as a static sensor), reports them touching after one step.
bool Box2DSensorTouches(const b2Fixture* zone, const b2Fixture* ball) {
    b2World reference(b2Vec2(0, 0));
    struct Listener : b2ContactListener {
        int begins = 0;
        void BeginContact(b2Contact*) override { ++begins; }
    } listener;
    reference.SetContactListener(&listener);
    auto copy = [&](const b2Fixture* f, b2BodyType type, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position = f->GetBody()->GetPosition();
        def.angle = f->GetBody()->GetAngle();
        b2FixtureDef fixture;
        fixture.shape = f->GetShape();
        fixture.isSensor = sensor;
        reference.CreateBody(&def)->CreateFixture(&fixture);
    };
    copy(zone, b2_staticBody, true);
    copy(ball, b2_dynamicBody, false);
    reference.Step(engine::Time::kFixedDeltaTime, 8, 3);
    return listener.begins > 0;
}

enum class Expect { Touch, Apart, AsBox2D };
struct OverlapCase {
    const char* name;
    Shape zone;
    float degrees;  // the zone's rotation
    Shape ball;
    bool corner;  // approach the zone's corner diagonally (box zones)
    float gap;    // canvas units between the surfaces, beyond the skins' sum
    Expect expect;
};

class TriggerOverlapTest : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerOverlapTest, EntersAndLeavesWhereABox2DSensorWouldTouch) {
    const OverlapCase& c = GetParam();
    Node* level = Scene();
    Node* zone = level->AddChild("Zone");
    zone->SetLocalRotation(c.degrees);
    AddShape(zone, c.zone, true);
    auto* log = zone->AddComponent<ContactLog>();
    log->world = &level->GetComponent<engine::PhysicsScene>()->World();

    // The ball's centre, from the zone's centre outwards along its own x axis (or diagonal).
    const float reach = Reach(c.zone) + BallReach(c.ball) + Skin(c.zone) + Skin(c.ball) + c.gap;
    Vec2 local{reach, 0};
    if (c.corner) {
        const float out = (Skin(c.zone) + Skin(c.ball) + c.gap + BallReach(c.ball)) / std::sqrt(2.0f);
        local = {100 + out, 50 + out};
    }
    const float a = c.degrees * kPi / 180;
    const Vec2 placed{local.x * std::cos(a) - local.y * std::sin(a),
                      local.x * std::sin(a) + local.y * std::cos(a)};
    Node* ball = level->AddChild("Ball");
    ball->SetLocalPosition(placed);
    ball->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    AddShape(ball, c.ball, false);

    auto* zoneCollider = zone->GetComponent<engine::Collider2D>();
    auto* ballCollider = ball->GetComponent<engine::Collider2D>();
    ASSERT_EQ(zoneCollider->Fixtures().size(), 1u);
    ASSERT_EQ(ballCollider->Fixtures().size(), 1u);
    const bool box2d = Box2DSensorTouches(zoneCollider->Fixtures()[0], ballCollider->Fixtures()[0]);
    if (c.expect != Expect::AsBox2D) ASSERT_EQ(box2d, c.expect == Expect::Touch) << "the case's own geometry";

    Steps(1);
    EXPECT_EQ(log->Count("enter"), box2d ? 1 : 0) << "placed there";
    // Into the middle and back out to the same place: an exit exactly when Box2D sees no touch.
    const bool lines = c.zone == Shape::Edge && c.ball == Shape::Edge;  // Box2D pairs no two lines
    ball->SetLocalPosition({0, 0});
    Steps(1);
    EXPECT_EQ(log->Count("enter"), lines ? 0 : 1) << "in the middle";
    ball->SetLocalPosition(placed);
    Steps(1);
    EXPECT_EQ(log->Count("exit"), box2d || lines ? 0 : 1) << "back where it was";
}

// Gaps of ±0.2 canvas units are decided by the closed forms; ±1e-4 lie within rounding of the
// boundary, where Box2D's own test decides.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxCircleInside", Shape::Box, 0, Shape::Circle, false, -0.2f, Expect::Touch},
        OverlapCase{"BoxCircleOutside", Shape::Box, 0, Shape::Circle, false, 0.2f, Expect::Apart},
        OverlapCase{"BoxCircleDeep", Shape::Box, 0, Shape::Circle, false, -30, Expect::Touch},
        OverlapCase{"BoxCircleWhollyInside", Shape::Box, 0, Shape::Circle, false, -60, Expect::Touch},
        OverlapCase{"BoxCircleFar", Shape::Box, 0, Shape::Circle, false, 30, Expect::Apart},
        OverlapCase{"BoxCircleJustIn", Shape::Box, 0, Shape::Circle, false, -1e-4f, Expect::AsBox2D},
        OverlapCase{"BoxCircleJustOut", Shape::Box, 0, Shape::Circle, false, 1e-4f, Expect::AsBox2D},
        OverlapCase{"CornerCircleInside", Shape::Box, 0, Shape::Circle, true, -0.2f, Expect::Touch},
        OverlapCase{"CornerCircleOutside", Shape::Box, 0, Shape::Circle, true, 0.2f, Expect::Apart},
        OverlapCase{"TurnedBoxCircleInside", Shape::Box, 30, Shape::Circle, false, -0.2f, Expect::Touch},
        OverlapCase{"TurnedBoxCircleOutside", Shape::Box, 30, Shape::Circle, false, 0.2f, Expect::Apart},
        OverlapCase{"TurnedCornerJustOut", Shape::Box, 30, Shape::Circle, true, 1e-4f, Expect::AsBox2D},
        OverlapCase{"TriangleTipCircleInside", Shape::Triangle, 0, Shape::Circle, false, -0.2f,
                    Expect::Touch},
        OverlapCase{"TriangleTipCircleOutside", Shape::Triangle, 0, Shape::Circle, false, 0.2f,
                    Expect::Apart},
        OverlapCase{"CircleCircleInside", Shape::Circle, 0, Shape::Circle, false, -0.2f, Expect::Touch},
        OverlapCase{"CircleCircleOutside", Shape::Circle, 0, Shape::Circle, false, 0.2f, Expect::Apart},
        OverlapCase{"CircleCircleJustOut", Shape::Circle, 0, Shape::Circle, false, 1e-4f, Expect::AsBox2D},
        OverlapCase{"CircleBoxInside", Shape::Circle, 0, Shape::Box, false, -0.2f, Expect::Touch},
        OverlapCase{"CircleBoxOutside", Shape::Circle, 0, Shape::Box, false, 0.2f, Expect::Apart},
        OverlapCase{"BoxBoxInside", Shape::Box, 0, Shape::Box, false, -0.2f, Expect::Touch},
        OverlapCase{"BoxBoxOutside", Shape::Box, 0, Shape::Box, false, 0.2f, Expect::Apart},
        OverlapCase{"EdgeCircleInside", Shape::Edge, 0, Shape::Circle, false, -0.2f, Expect::Touch},
        OverlapCase{"EdgeCircleOutside", Shape::Edge, 0, Shape::Circle, false, 0.2f, Expect::Apart},
        OverlapCase{"BoxEdgeInside", Shape::Box, 0, Shape::Edge, false, -0.2f, Expect::Touch},
        OverlapCase{"BoxEdgeOutside", Shape::Box, 0, Shape::Edge, false, 0.2f, Expect::Apart},
        // Two lines never make a Box2D contact, crossing or not.
        OverlapCase{"EdgeEdgeCrossing", Shape::Edge, 90, Shape::Edge, false, -30, Expect::Apart}),
    [](const auto& info) { return std::string(info.param.name); });

class TriggerOverlapEventsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        level = Scene();
        world = &level->GetComponent<engine::PhysicsScene>()->World();
    }
    ContactLog* Log(Node* node, std::vector<ContactCall>* mirror = nullptr) {
        auto* log = node->AddComponent<ContactLog>();
        log->world = world;
        log->mirror = mirror;
        return log;
    }
    Node* level = nullptr;
    engine::PhysicsWorld* world = nullptr;
};

TEST_F(TriggerOverlapEventsTest, AHandlerThatDisablesACollidersGivesItsExitsInTheSamePass) {
    // Two zones over one ball; the first zone's enter handler switches colliders off.
    struct Row {
        const char* name;
        bool ballOff;  // the ball's collider, else the second zone's
        std::vector<std::string> first, second, ball;
    };
    const Row rows[] = {
        {"ball", true, {"enter:Ball", "exit:Ball"}, {}, {"enter:First", "exit:First"}},
        {"zone", false, {"enter:Ball"}, {}, {"enter:First"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* first = Box(level, {0, 0}, {400, 100}, true, "First");
        Node* second = Box(level, {0, 0}, {400, 100}, true, "Second");
        Node* ball = Ball(level, {0, 0}, 20);
        Body(ball)->SetGravityScale(0);
        ContactLog* firstLog = Log(first);
        ContactLog* secondLog = Log(second);
        std::vector<ContactCall> ballCalls;
        Log(ball, &ballCalls);
        firstLog->onEnter = [&](engine::Collider2D*) {
            if (row.ballOff)
                ball->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
            else
                second->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        };
        Steps(1);
        EXPECT_EQ(firstLog->Sequence(), row.first);
        EXPECT_EQ(secondLog->Sequence(), row.second) << "its enter was skipped: no exit either";
        std::vector<std::string> heard;
        for (const ContactCall& call : ballCalls) heard.push_back(call.what + ":" + call.other);
        EXPECT_EQ(heard, row.ball);
        for (const ContactCall& call : firstLog->calls)
            EXPECT_EQ(call.step, firstLog->calls[0].step) << call.what;
        Steps(2);
        EXPECT_EQ(firstLog->Sequence(), row.first) << "nothing more while it stays off";
        Node::Destroy(first);
        Node::Destroy(second);
        Node::Destroy(ball);
        Steps(1);
    }
}

enum class BodyChange { RigidbodyDestroyed, Kinematic, Static, Asleep };
struct BodyCase {
    const char* name;
    BodyChange change;
    std::vector<std::string> heard;  // by the zone, over the whole run
};

class TriggerBodyChangeTest : public TriggerOverlapEventsTest,
                              public ::testing::WithParamInterface<BodyCase> {};

TEST_P(TriggerBodyChangeTest, ABodyThatStopsPairingInsideAZoneLeavesAtOnce) {
    const BodyCase& c = GetParam();
    Node* zone = Box(level, {0, 0}, {400, 400}, true, "Zone");
    Node* ball = Ball(level, {0, 0}, 20);
    Body(ball)->SetGravityScale(0);
    ContactLog* zoneLog = Log(zone);
    Steps(2);
    ASSERT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball"}));
    switch (c.change) {
        case BodyChange::RigidbodyDestroyed:
            engine::Component::Destroy(Body(ball));
            break;
        case BodyChange::Kinematic:
            Body(ball)->SetBodyType(engine::BodyType2D::Kinematic);
            break;
        case BodyChange::Static:
            Body(ball)->SetBodyType(engine::BodyType2D::Static);
            break;
        case BodyChange::Asleep:
            Body(ball)->Sleep();
            break;
    }
    // Going out of the simulation's pairing reports at once, outside any step.
    const size_t atOnce = zoneLog->Sequence().size();
    Steps(3);
    if (c.change == BodyChange::Kinematic) {
        // Back to dynamic: Box2D pairs it again on the next step.
        Body(ball)->SetBodyType(engine::BodyType2D::Dynamic);
        Steps(1);
    }
    if (c.change == BodyChange::Asleep) {
        // A sleeping body is not tested and keeps its overlap; the zone moving off it wakes it,
        // as Box2D's contact would, and it leaves.
        EXPECT_TRUE(Body(ball)->IsSleeping());
        EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball"}));
        EXPECT_EQ(zoneLog->Count("stay"), 4);
        zone->SetLocalPosition({1000, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneLog->Sequence(), c.heard);
    if (c.change == BodyChange::Kinematic || c.change == BodyChange::Static)
        EXPECT_EQ(atOnce, 2u) << "the exit came before the next step";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerBodyChangeTest,
    ::testing::Values(
        // The collider stays, now on a static body of its own: static meets static, no pair.
        BodyCase{"RigidbodyDestroyed", BodyChange::RigidbodyDestroyed, {"enter:Ball", "exit:Ball"}},
        BodyCase{"Kinematic", BodyChange::Kinematic, {"enter:Ball", "exit:Ball", "enter:Ball"}},
        BodyCase{"Static", BodyChange::Static, {"enter:Ball", "exit:Ball"}},
        BodyCase{"Asleep", BodyChange::Asleep, {"enter:Ball", "exit:Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
