#include <cmath>

#include "bench/PhysicsPileScene.h"
#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// The play-field box with its balls, as the pile bench builds it.
class PhysicsPileTest : public PhysicsTest {
protected:
    std::vector<Node*> BuildPile(int count, int shuffle = 37) {
        PileLayout layout;
        layout.balls = count;
        layout.shuffle = shuffle;
        return BuildPileScene(Scene(), layout);
    }
    static float FastestSpeed(const std::vector<Node*>& balls) {
        float fastest = 0;
        for (Node* ball : balls) fastest = std::max(fastest, Body(ball)->Velocity().Length());
        return fastest;
    }
};

TEST_F(PhysicsPileTest, TheSameSceneSteppedTwiceEndsInTheSamePlaces) {
    struct Placement {
        Vec2 position;
        float rotation;
        bool operator==(const Placement&) const = default;
    };
    auto run = [&] {
        std::vector<Node*> balls = BuildPile(40);
        Steps(120);
        std::vector<Placement> out;
        for (Node* ball : balls) out.push_back({At(ball), ball->LocalRotation()});
        Node::Destroy(engine::Runtime::Instance().FindNode("Level"));
        Steps(1);
        return out;
    };
    std::vector<Placement> first = run();
    std::vector<Placement> second = run();
    ASSERT_EQ(first.size(), 40u);
    EXPECT_TRUE(first == second) << "Box2D and the sync around it must be deterministic";
    // And the run did something worth comparing: the balls fell and rolled.
    int turned = 0;
    for (const Placement& p : first) turned += std::fabs(p.rotation) > 1;
    EXPECT_GT(turned, 5);
}

TEST_F(PhysicsPileTest, TheEngineStepsTheSameAsBareBox2D) {
    // Nothing the engine does around the step (syncing nodes, recording contacts) may
    // disturb the simulation: the same pile in a bare world ends in the very same places.
    PileLayout layout;
    std::vector<Node*> balls = BuildPileScene(Scene(), layout);
    b2World bare({0, -9.81f});
    std::vector<b2Body*> bareBalls = BuildPileWorld(bare, layout);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        bare.Step(kStep, engine::PhysicsWorld::kDefaultVelocityIterations,
                  engine::PhysicsWorld::kDefaultPositionIterations);
    }
    ASSERT_EQ(balls.size(), bareBalls.size());
    for (size_t i = 0; i < balls.size(); ++i) {
        b2Vec2 expected = bareBalls[i]->GetPosition();
        EXPECT_EQ(Body(balls[i])->Position(), (Vec2{expected.x, expected.y})) << "ball " << i;
    }
}

class PileSettleTest : public PhysicsPileTest, public ::testing::WithParamInterface<int> {};

// Settled: every ball slower than 0.05 units/s (5 canvas units/s) for 10 steps running.
// Over the ten drop layouts the pile settles in 1.9 s (median; 1.3 s to 3.1 s: the last
// balls of the top row roll about the pile before they find a pocket), so the bound leaves
// room for the layout while still catching a pile that jitters or bounces on.
TEST_P(PileSettleTest, SixtyBallsDroppedIntoTheBoxComeToRest) {
    std::vector<Node*> balls = BuildPile(60, GetParam());
    int calm = 0;
    double settledAt = -1;
    for (int step = 0; step < 250 && settledAt < 0; ++step) {
        Steps(1);
        calm = FastestSpeed(balls) < 0.05f ? calm + 1 : 0;
        if (calm == 10) settledAt = (step + 1 - 9) * 0.02;
    }
    RecordProperty("settle_seconds", std::to_string(settledAt));
    ASSERT_GT(settledAt, 0) << "still moving after 5 s; fastest " << FastestSpeed(balls);
    EXPECT_LE(settledAt, 3.5);
    for (Node* ball : balls) {
        EXPECT_GT(At(ball).y, PileLayout{}.radius - 1) << ball->Name();
        EXPECT_LT(std::fabs(At(ball).x), 300 - PileLayout{}.radius + 1) << ball->Name();
    }
}

// The layout the other pile test uses, then the slowest and two others.
INSTANTIATE_TEST_SUITE_P(Layouts, PileSettleTest, ::testing::Values(37, 43, 29, 13));

}  // namespace
