/*
 * Checks which physics world a body belongs to and in whose space and time that world runs. Each
 * test builds nodes under the runtime root, ticks whole fixed steps, then compares node positions
 * in canvas units with body positions in world units, 100 to 1. A body joins the world of the
 * PhysicsScene above it, or the shared default world when there is none, and changes worlds when
 * that component comes or goes.
 */
#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::PhysicsScene;
using engine::PhysicsSystem;
using engine::PhysicsWorld;
using engine::Vec2;

namespace {

class PhysicsSceneTest : public PhysicsTest {};

TEST_F(PhysicsSceneTest, EachPhysicsSceneSimulatesItsOwnWorld) {
    Node* falling = Scene("Falling");
    Node* floating = Scene("Floating");
    floating->GetComponent<PhysicsScene>()->SetGravity({0, 0});
    // No PhysicsScene above: the default world, in canvas space.
    Node* plain = engine::Runtime::Instance().Root()->AddChild("Plain");
    PhysicsSystem::Instance().DefaultWorld().SetGravity({0, 9.81f});

    Node* a = Ball(falling, {0, 0});
    Node* b = Ball(floating, {0, 0});
    Node* c = Ball(plain, {0, 0});
    EXPECT_EQ(Body(a)->World(), &falling->GetComponent<PhysicsScene>()->World());
    EXPECT_EQ(Body(b)->World(), &floating->GetComponent<PhysicsScene>()->World());
    EXPECT_EQ(Body(c)->World(), &PhysicsSystem::Instance().DefaultWorld());
    // The two scenes' worlds plus the default one.
    EXPECT_EQ(PhysicsSystem::Instance().Worlds().size(), 3u);

    Steps(25);
    // 25 steps of 0.02 s at -9.81 drop it 9.81 * 0.0004 * 325 = 1.28 world units, about 128 canvas
    // units; the default world's reversed gravity lifts c as far.
    EXPECT_LT(At(a).y, -100);
    EXPECT_EQ(At(b).y, 0);
    EXPECT_GT(At(c).y, 100);
    // A ball of one world passes through a ball of another.
    Node* ghost = Ball(floating, {At(a).x, At(a).y - 200}, 50, "Ghost");
    Body(ghost)->SetGravityScale(0);
    Steps(50);
    // After 75 steps in all the ball is near -1118, while the ghost in its path still hangs near
    // -328. A contact would have held the ball up or pushed the ghost along.
    EXPECT_LT(At(a).y, At(ghost).y - 100);
}

// One placement of the scene root; the name becomes the suffix of the test's name.
struct FrameCase {
    const char* name;
    Vec2 position;
    float rotation;
    float scale;
};

class SceneFrameTest : public PhysicsTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SceneFrameTest, TheSceneRootsPlacementCarriesItsBodiesAlong) {
    const FrameCase& c = GetParam();
    Node* level = Scene();
    level->SetLocalPosition(c.position);
    level->SetLocalRotation(c.rotation);
    level->SetLocalScale({c.scale, c.scale, 1});
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {100, 300});
    Steps(150);
    // In the scene's own space the fall is the same whatever the root's placement: gravity
    // and units belong to the scene.
    EXPECT_NEAR(At(ball).x, 100, 0.01f);
    // The floor's top is at 0 and the radius is 50; Box2D's polygon skin adds 1 and its allowed
    // overlap takes back about 0.5.
    EXPECT_NEAR(At(ball).y, 50.5f, 1.0f);
    EXPECT_NEAR(Body(ball)->Position().y, 0.505f, 0.01f);
    // Fatal on failure, because the second half only means something for a body already asleep.
    ASSERT_TRUE(Body(ball)->IsSleeping());

    // Moving the whole scene is no teleport: the resting ball sleeps on.
    level->SetLocalPosition(c.position + Vec2{-250, 400});
    level->SetLocalRotation(c.rotation + 15);
    Steps(5);
    EXPECT_TRUE(Body(ball)->IsSleeping());
    EXPECT_NEAR(At(ball).y, 50.5f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, SceneFrameTest,
                         ::testing::Values(FrameCase{"AtOrigin", {0, 0}, 0, 1},
                                           FrameCase{"Moved", {300, -200}, 0, 1},
                                           FrameCase{"Scaled", {0, 0}, 0, 0.5f},
                                           FrameCase{"Turned", {50, 50}, 90, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsSceneTest, CanvasAndWorldUnitsConvertThroughTheScenesSpace) {
    Node* level = Scene();
    level->SetLocalPosition({100, 200});
    level->SetLocalScale({2, 2, 1});
    PhysicsWorld& world = level->GetComponent<PhysicsScene>()->World();
    // (300 - 100) / 2 = 100 canvas units in the scene's space, which is 1 world unit; y gives (200
    // - 200) / 2 = 0.
    EXPECT_EQ(world.CanvasToWorld({300, 200}), (Vec2{1, 0}));
    EXPECT_EQ(world.WorldToCanvas({1, 0}), (Vec2{300, 200}));
}

TEST_F(PhysicsSceneTest, APhysicsSceneAddedLateTakesOverAndDestroyedAloneHandsBack) {
    Node* root = engine::Runtime::Instance().Root()->AddChild("Level");
    Node* ball = Ball(root, {0, 0});
    Node* wall = Box(root, {300, 0}, {20, 200}, false, "Wall");
    PhysicsWorld& fallback = PhysicsSystem::Instance().DefaultWorld();
    // The wall has no Rigidbody2D, yet its collider counts as a body too.
    EXPECT_EQ(fallback.BodyCount(), 2);

    auto* scene = root->AddComponent<PhysicsScene>();
    scene->SetGravity({0, 0});
    // Checked with no step in between: adding the component moves existing bodies at once.
    EXPECT_EQ(Body(ball)->World(), &scene->World());
    EXPECT_EQ(wall->GetComponent<engine::BoxCollider2D>()->World(), &scene->World());
    EXPECT_EQ(fallback.BodyCount(), 0);
    EXPECT_EQ(scene->World().BodyCount(), 2);
    Steps(10);
    EXPECT_EQ(At(ball).y, 0) << "the scene's gravity applies";

    engine::Component::Destroy(scene);
    Steps(1);
    EXPECT_EQ(Body(ball)->World(), &fallback);
    EXPECT_EQ(fallback.BodyCount(), 2);
    Steps(10);
    // Ten steps from rest fall about 22 canvas units, well past the bound.
    EXPECT_LT(At(ball).y, -10) << "back under the default gravity";
}

TEST_F(PhysicsSceneTest, ADisabledPhysicsScenePausesItsWorld) {
    Node* level = Scene();
    Node* ball = Ball(level, {0, 0});
    level->GetComponent<PhysicsScene>()->SetEnabled(false);
    Steps(10);
    EXPECT_EQ(At(ball).y, 0);
    // The count shows that no step ran at all, not just that the ball stayed put.
    EXPECT_EQ(level->GetComponent<PhysicsScene>()->World().StepCount(), 0);
    level->GetComponent<PhysicsScene>()->SetEnabled(true);
    Steps(10);
    EXPECT_LT(At(ball).y, 0);
}

TEST_F(PhysicsSceneTest, TheWorldStepsOncePerFixedStepWhateverTheFrameRate) {
    Node* level = Scene();
    Ball(level, {0, 0});
    PhysicsWorld& world = level->GetComponent<PhysicsScene>()->World();
    Advance(1.0);  // 60 frames
    EXPECT_EQ(world.StepCount(), 50);
    engine::Time::SetTimeScale(0.5f);
    Advance(1.0);
    // Half speed turns one second into 0.5 s of game time, so 25 more steps on top of the 50.
    EXPECT_EQ(world.StepCount(), 75);
}

}  // namespace
