#include <algorithm>
#include <limits>
#include <string>

#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// World units: a step of 0.02 s at 2.5 units/s travels exactly the 0.05 allowed.
constexpr float kTravel = 0.05f;
constexpr int kMost = 8;

struct SubStepCase {
    const char* name;
    bool on;
    float speed;     // the ball's, world units per second
    float sweeper;   // speed of a kinematic box moving past, 0 for none
    int box2dSteps;  // expected Box2D steps for the next step
};

class SubStepTest : public PhysicsTest, public ::testing::WithParamInterface<SubStepCase> {};

// The fewest steps that keep the fastest awake dynamic body within the allowed travel, and a
// force set for the step acting through all of them, as it does through one whole step.
TEST_P(SubStepTest, AStepSplitsByTheFastestBodyAndItsForcesLastTheWholeStep) {
    const SubStepCase& c = GetParam();
    Node* level = Scene();
    auto* scene = level->GetComponent<engine::PhysicsScene>();
    scene->SetGravity({0, 0});
    if (c.on) scene->SetSubStepping(kTravel, kMost);
    Node* ball = Ball(level, {0, 0}, 10);
    auto* body = Body(ball);
    body->SetMass(2);
    body->SetLinearDrag(0);
    if (c.sweeper > 0) {
        Node* box = Box(level, {0, 300}, {20, 20}, false, "Sweeper");
        auto* kinematic = box->AddComponent<engine::Rigidbody2D>();
        kinematic->SetBodyType(engine::BodyType2D::Kinematic);
        kinematic->SetVelocity({c.sweeper, 0});
    }
    Steps(1);  // the bodies exist from here on
    body->SetVelocity({c.speed, 0});
    const engine::PhysicsWorld& world = scene->World();
    const int64_t before = world.Box2DStepCount();
    const Vec2 start = body->Position();
    body->AddForce({6, 0});
    Steps(1);

    EXPECT_EQ(world.Box2DStepCount() - before, c.box2dSteps);
    // v = v0 + F/m dt over the whole step, however it was split.
    EXPECT_NEAR(body->Velocity().x, c.speed + 6.0f / 2 * kStep, 1e-4f);
    // Semi-implicit Euler in n equal sub-steps: x = v0 dt + a dt² (n + 1) / 2n.
    const float n = static_cast<float>(c.box2dSteps);
    EXPECT_NEAR(body->Position().x - start.x, c.speed * kStep + 3 * kStep * kStep * (n + 1) / (2 * n), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SubStepTest,
                         ::testing::Values(SubStepCase{"OffEvenWhenFast", false, 40, 0, 1},
                                           SubStepCase{"AtRest", true, 0, 0, 1},
                                           SubStepCase{"ExactlyTheAllowedTravel", true, 2.5f, 0, 1},
                                           SubStepCase{"JustOver", true, 2.6f, 0, 2},
                                           SubStepCase{"FourTimesOver", true, 10, 0, 4},
                                           SubStepCase{"BackwardsCountsToo", true, -10, 0, 4},
                                           SubStepCase{"CappedAtTheMost", true, 100, 0, kMost},
                                           SubStepCase{"AKinematicBodyWeighsNothing", true, 0, 40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubSteppingTest, SettingsOutOfRangeTurnItOffOrAreBounded) {
    EXPECT_FALSE(engine::SubStepping::Of(0, 8).On());
    EXPECT_FALSE(engine::SubStepping::Of(-1, 8).On());
    EXPECT_FALSE(engine::SubStepping::Of(std::numeric_limits<float>::quiet_NaN(), 8).On());
    EXPECT_FALSE(engine::SubStepping::Of(std::numeric_limits<float>::infinity(), 8).On());
    EXPECT_FALSE(engine::SubStepping::Of(0.05f, 1).On());
    EXPECT_EQ(engine::SubStepping::Of(0.05f, 1000).maxSubSteps, engine::SubStepping::kMostSubSteps);
}

class PhysicsSubStepTest : public PhysicsTest {};

// The point of sub-steps: a fast ball meets a resting one a short way in instead of deep
// inside it (in one whole step it travels a diameter and a half).
TEST_F(PhysicsSubStepTest, AFastBallMeetsAnotherAShortWayIn) {
    auto deepest = [this](bool subSteps) {
        Node* level = Scene(subSteps ? "SubSteps" : "WholeSteps");
        auto* scene = level->GetComponent<engine::PhysicsScene>();
        scene->SetGravity({0, 0});
        if (subSteps) scene->SetSubStepping(kTravel, kMost);
        Node* target = Ball(level, {0, 0}, 20, "Target");
        Node* ball = Ball(level, {-70, 0}, 20);
        Body(ball)->SetVelocity({30, 0});  // 0.6 units a step, radius 0.2
        float deepest = 0;
        for (int i = 0; i < 6; ++i) {
            Steps(1);
            deepest = std::max(deepest, 40 - (At(target).x - At(ball).x));
        }
        Node::Destroy(level);
        return deepest;  // canvas units
    };
    EXPECT_GT(deepest(false), 10) << "whole steps let the ball in deep (the case sub-steps are for)";
    EXPECT_LT(deepest(true), 4) << "in sub-steps of 5 units the ball stops within one of them";
}

TEST_F(PhysicsSubStepTest, AnInstantiatedSceneKeepsItsSubStepping) {
    Node* level = Scene();
    level->GetComponent<engine::PhysicsScene>()->SetSubStepping(kTravel, 4);
    level->SetActive(false);
    Node* copy = Node::Instantiate(*level, engine::Runtime::Instance().Root());
    copy->SetActive(true);
    const engine::SubStepping& kept = copy->GetComponent<engine::PhysicsScene>()->World().SubSteps();
    EXPECT_FLOAT_EQ(kept.maxTravel, kTravel);
    EXPECT_EQ(kept.maxSubSteps, 4);
}

}  // namespace
