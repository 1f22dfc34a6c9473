/*
 * Checks that the shapes Box2D collides with follow what is set on colliders and nodes: radius,
 * offset, outline, position and scale. The usual measure is a resting height: a ball dropped on a
 * surface ends at the surface's height plus its radius plus about 0.5 canvas units. Several tests
 * let a ball settle, change a shape under or around it, step again and expect the new height, so
 * the first run of steps must be long enough for the ball to come to rest. The last two tests need
 * no steps and ask the colliders directly.
 */
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

class PhysicsColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base fixture is set up before its Scene() helper is used.
        PhysicsTest::SetUp();
        level = Scene();
    }
    Node* level = nullptr;
};

struct RadiusCase {
    const char* name;
    float before;
    float after;
};

class RadiusChangeTest : public PhysicsColliderTest, public ::testing::WithParamInterface<RadiusCase> {};

// Measures the radius in two ways, by the height above the floor and by the distance at which two
// balls touch. Both are taken before and after the change.
TEST_P(RadiusChangeTest, ANewRadiusMovesWhereTheBallTouchesOthers) {
    const RadiusCase& c = GetParam();
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {0, 200}, c.before);
    // Far above, a weightless pair: one ball pushed into the other shows the contact
    // distance between two circles.
    Node* still = Ball(level, {0, 800}, c.before, "Still");
    Node* pusher = Ball(level, {-300, 800}, 40, "Pusher");
    // Stops the ball that was pushed last time before pushing again, or it would drift away from
    // the pusher. At 2 canvas units a step, 150 steps cover 300 units, enough to close the first
    // gap of 230 between radii 30 and 40.
    auto push = [&] {
        Body(still)->SetVelocity({0, 0});
        Body(pusher)->SetVelocity({1, 0});
        Steps(150);
    };
    // Must come before the first push, whose steps would otherwise let the pair fall.
    Body(still)->SetGravityScale(0);
    Body(pusher)->SetGravityScale(0);
    push();
    // Fatal checks, since the heights after the change mean little unless the balls were resting
    // and touching before it.
    ASSERT_NEAR(At(ball).y, c.before + 0.5f, 1.0f);
    ASSERT_NEAR(At(still).x - At(pusher).x, c.before + 40, 1.0f);

    // Growing from 30 to 60 leaves the ball overlapping the floor, so it has to be pushed up.
    // Shrinking from 60 to 25 leaves it in the air, so it has to drop by 35.
    ball->GetComponent<engine::CircleCollider2D>()->SetRadius(c.after);
    still->GetComponent<engine::CircleCollider2D>()->SetRadius(c.after);
    push();
    EXPECT_NEAR(At(ball).y, c.after + 0.5f, 1.0f);
    EXPECT_NEAR(At(still).x - At(pusher).x, c.after + 40, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Radii, RadiusChangeTest,
                         ::testing::Values(RadiusCase{"Grow", 30, 60}, RadiusCase{"Shrink", 60, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsColliderTest, AStaticColliderFollowsItsNodeWhenMovedByCode) {
    Node* floor = Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {0, 100});
    Steps(100);
    // The case depends on a sleeping ball, because Box2D does not move one until something wakes
    // it.
    ASSERT_TRUE(Body(ball)->IsSleeping());
    // Lowered under a sleeping ball: it must wake and follow.
    floor->SetLocalPosition({0, -210});
    Steps(100);
    EXPECT_NEAR(At(ball).y, -200 + 50.5f, 1.0f);
    // Raised into the ball, it lifts the ball onto its new top.
    floor->SetLocalPosition({0, -180});
    Steps(100);
    EXPECT_NEAR(At(ball).y, -170 + 50.5f, 1.0f);
}

struct ScaleCase {
    const char* name;
    Vec2 scale;
    float restY;  // where a ball of radius 50 dropped on the box rests
};

class ColliderScaleTest : public PhysicsColliderTest, public ::testing::WithParamInterface<ScaleCase> {};

// The box's top is at 50 times the y scale: a scale of 3 puts it at 150 and the ball at 200.5,
// while 0.5 puts it at 25 and the ball at 75.5.
TEST_P(ColliderScaleTest, TheNodesScaleScalesTheShape) {
    const ScaleCase& c = GetParam();
    Node* block = Box(level, {0, 0}, {200, 100}, false, "Block");  // top at y = 50 unscaled
    block->SetLocalScale({c.scale.x, c.scale.y, 1});
    Node* ball = Ball(level, {0, 400});
    Steps(150);
    EXPECT_NEAR(At(ball).y, c.restY, 1.0f);

    // Rescaled while the ball rests on it: the shape is rebuilt before the next step.
    block->SetLocalScale({1, 1, 1});
    // Going back to scale 1 lowers the tall box away from the ball and raises the flat one into
    // it; both have to end at the same height.
    Steps(150);
    EXPECT_NEAR(At(ball).y, 100.5f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ColliderScaleTest,
                         ::testing::Values(ScaleCase{"Unscaled", {1, 1}, 100.5f},
                                           ScaleCase{"Tall", {1, 3}, 200.5f},
                                           ScaleCase{"Flat", {2, 0.5f}, 75.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsColliderTest, ABallScaledUpRestsHigher) {
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {0, 100}, 50);
    Steps(100);
    // The radius grows to 75 about the ball's centre, which is then too low, so the floor has to
    // push the ball up by 25.
    ball->SetLocalScale({1.5f, 1.5f, 1});
    Steps(100);
    EXPECT_NEAR(At(ball).y, 75.5f, 1.0f);
}

TEST_F(PhysicsColliderTest, OffsetAndChildCollidersShapeTheBody) {
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    // The body's node has no collider of its own; a child carries it 40 units below.
    Node* ball = level->AddChild("Ball");
    ball->SetLocalPosition({0, 300});
    // Without frozen rotation the circle could roll and swing the node around it, and the node
    // would no longer be 40 above the circle.
    ball->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    Node* foot = ball->AddChild("Foot");
    foot->SetLocalPosition({0, -40});
    auto* circle = foot->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(20);
    // A collider on a child belongs to the body of the node above it.
    EXPECT_EQ(circle->AttachedRigidbody(), Body(ball));
    Steps(150);
    EXPECT_NEAR(At(ball).y, 40 + 20.5f, 1.0f);

    // An offset shifts the shape within its node.
    circle->SetOffset({0, -30});
    // The circle's centre is now 40 + 30 = 70 below the node, so the node has to rise from about
    // 60.5 to 90.5.
    Steps(100);
    EXPECT_NEAR(At(ball).y, 70 + 20.5f, 1.0f);
}

TEST_F(PhysicsColliderTest, AConcavePolygonIsSolidWhereItsOutlineIs) {
    // A bowl: a ball dropped over the middle rests on the inner floor, not on the rims.
    Node* bowl = level->AddChild("Bowl");
    // Box2D polygons are convex, so this outline needs more than one of them. A single convex hull
    // would close the bowl at y = 300 and hold the middle ball at 350 instead of 150.5.
    bowl->AddComponent<engine::PolygonCollider2D>()->SetPoints(
        {{-300, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {-200, 100}, {-200, 300}, {-300, 300}});
    Node* middle = Ball(level, {0, 600}, 50, "Middle");
    // Above the middle of the rim, which runs from x = 200 to 300, so the ball stays balanced on
    // it.
    Node* rim = Ball(level, {250, 600}, 40, "Rim");
    Steps(150);
    EXPECT_NEAR(At(middle).y, 150.5f, 1.0f);
    EXPECT_NEAR(At(rim).y, 340.5f, 1.0f);
}

// A shape without area gets no fixture, but the component stays usable: the next valid outline or
// radius brings the fixture back, without a step in between.
TEST_F(PhysicsColliderTest, DegenerateShapesAreDroppedQuietly) {
    Node* node = level->AddChild("Sliver");
    auto* poly = node->AddComponent<engine::PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {100, 0}, {200, 0}});  // collinear
    EXPECT_TRUE(poly->Fixtures().empty());
    poly->SetPoints({{0, 0}, {100, 0}});
    EXPECT_TRUE(poly->Fixtures().empty());
    poly->SetPoints({{0, 0}, {100, 0}, {0, 100}});
    EXPECT_EQ(poly->Fixtures().size(), 1u);
    auto* circle = node->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0);
    EXPECT_TRUE(circle->Fixtures().empty());
    circle->SetRadius(10);
    EXPECT_EQ(circle->Fixtures().size(), 1u);
}

// OverlapPoint takes world coordinates. The ball's centre is at (150, 200) with a radius of 40, so
// a point 30 away is inside and one 45 away is not. The last point, (50, 0), is the ball's local
// position and must miss.
TEST_F(PhysicsColliderTest, OverlapPointFindsTheBallUnderATap) {
    Node* board = level->AddChild("Board");
    board->SetLocalPosition({100, 200});
    Node* ball = Ball(board, {50, 0}, 40);
    Body(ball)->SetGravityScale(0);
    auto* circle = ball->GetComponent<engine::CircleCollider2D>();
    EXPECT_TRUE(circle->OverlapPoint({150 + 30, 200}));
    EXPECT_FALSE(circle->OverlapPoint({150 + 45, 200}));
    EXPECT_FALSE(circle->OverlapPoint({50, 0}));
}

}  // namespace
