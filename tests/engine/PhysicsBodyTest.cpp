/*
 * Runs rigid bodies through fixed steps of 0.02 s and compares where they end up with values
 * worked out by hand. A case builds a scene, adds shapes with Box() and Ball(), sets the bodies up
 * through Body(), advances with Steps() and reads back through At() or the body. Node positions
 * are in canvas units, body positions and velocities in world units of 100 canvas units, so a
 * speed of 1 moves a node by 2 canvas units a step. Gravity, mass and drag have to be set before
 * the first step, as the expected numbers count from there.
 */
#include <cmath>

#include "engine/physics/EdgeCollider2D.h"
#include "tests/engine/PhysicsFixture.h"

using engine::BodyType2D;
using engine::ForceMode2D;
using engine::Node;
using engine::Vec2;

namespace {

// Adds nothing to the shared fixture; it only gives the tests without parameters a suite name of
// their own.
class PhysicsBodyTest : public PhysicsTest {};

// ---- resting and tunnelling

struct DropCase {
    // Becomes the end of the test's name through the lambda below, so GoogleTest needs it to be
    // unique and made of letters, digits and underscores.
    const char* name;
    float radius;
    bool edgeFloor;  // a line instead of a box
};

class BallDropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

// Both floors have their surface at y = 0, so the same expectations fit the box and the edge: a
// ball of radius 50 ends near 50.5.
TEST_P(BallDropTest, ADroppedBallComesToRestOnTheFloorWithoutSinkingThrough) {
    const DropCase& c = GetParam();
    Node* level = Scene();
    if (c.edgeFloor) {
        Node* floor = level->AddChild("Floor");
        floor->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-300, 0}, {300, 0}});
    } else {
        Box(level, {0, -10}, {600, 20}, false, "Floor");  // top face at y = 0
    }
    Node* ball = Ball(level, {0, 400}, c.radius);

    // Starts above any height the ball reaches, so the first step's position replaces it.
    float lowest = 1e9f;
    // 200 steps are 4 seconds. The large ball's fall of 350 units takes about 0.85 seconds, which
    // leaves time to settle and fall asleep. Stepping one at a time catches a dip into the floor
    // that is corrected again by the end.
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        lowest = std::min(lowest, At(ball).y);
    }
    // Box2D rests a circle a slop (0.5 canvas units) into the shapes' skin (1 unit).
    EXPECT_NEAR(At(ball).y, c.radius + 0.5f, 1.0f);
    EXPECT_NEAR(At(ball).x, 0, 0.01f);
    // For radius 50 the centre must stay above 48 at the end of each step, the impact included.
    EXPECT_GT(lowest, c.radius - 2.0f) << "the ball sank into the floor on impact";
    EXPECT_LT(Body(ball)->Velocity().Length(), 1e-3f);
    EXPECT_TRUE(Body(ball)->IsSleeping()) << "a resting body goes to sleep";
}

INSTANTIATE_TEST_SUITE_P(Floors, BallDropTest,
                         ::testing::Values(DropCase{"BoxFloor", 50, false}, DropCase{"SmallBall", 15, false},
                                           DropCase{"EdgeFloor", 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TunnelCase {
    const char* name;
    bool dynamicTarget;  // a resting ball instead of a static wall
    bool bullet;
    // True when the ball must still be on the near side after ten steps, false when it is expected
    // to get through.
    bool blocked;
};

class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

// Box2D sweeps a moving dynamic body against static ones by default, but against another dynamic
// one only if one of the two is a bullet. The cases cover both rules.
TEST_P(TunnelTest, AFastBallStopsAtWhatIsInItsWay) {
    const TunnelCase& c = GetParam();
    Node* level = Scene();
    // Without gravity the ball flies along y = 0 and a dynamic target stays where it was put.
    level->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    // Radius 0.1 world units at 50 units/s: a full unit per step, far more than the target's
    // width, and started so that no step ends overlapping it.
    Node* target =
        c.dynamicTarget ? Ball(level, {0, 0}, 10, "Target") : Box(level, {0, 0}, {10, 400}, false, "Wall");
    // From x = -350 the free flight ends its steps at -250, -150, -50, 50 and so on. At -50 and at
    // 50 the two radii of 10 leave a gap of 30 to a target ball at 0, so looking at step ends
    // alone finds no contact.
    Node* ball = Ball(level, {-350, 0}, 10);
    Body(ball)->SetBullet(c.bullet);
    Body(ball)->SetVelocity({50, 0});

    Steps(10);
    // Compared with the target's current place and not with 0, because a hit can drive a dynamic
    // target forward.
    if (c.blocked) {
        EXPECT_LT(At(ball).x, At(target).x) << "the ball passed through";
    } else {
        // Ten free steps of 100 units end at x = 650, well past this limit.
        EXPECT_GT(At(ball).x, 300.0f) << "without continuous collision the ball skips over the target";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TunnelTest,
                         ::testing::Values(TunnelCase{"ThinStaticWall", false, false, true},
                                           TunnelCase{"BallAsBullet", true, true, true},
                                           TunnelCase{"BallWithoutBullet", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- forces and velocity

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    float mass;
    Vec2 force;
    bool offCentre;  // applied at the ball's right edge
    // World units per second after the first step; the second step must leave it unchanged.
    Vec2 expectedVelocity;
    float expectedSpin;  // degrees per second
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// A force changes the velocity by F * dt / m once a step runs, an impulse by J / m within the
// call. Force 10 on mass 1 gives 0.2, and impulse {3, 4} on mass 4 gives {0.75, 1}.
TEST_P(ForceTest, ForcesActOverAStepAndImpulsesAtOnce) {
    const ForceCase& c = GetParam();
    Node* level = Scene();
    level->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    Node* ball = Ball(level, {0, 0}, 50);  // radius 0.5 world units
    auto* body = Body(ball);
    body->SetMass(c.mass);
    // Drag would slow the spin during the step, and the expected spin allows for none.
    body->SetAngularDrag(0);

    // The point is given in world units: 0.5 to the right of the centre is the rim of a ball of 50
    // canvas units. A push along y there acts with the whole radius as its lever arm.
    if (c.offCentre)
        body->AddForceAtPosition(c.force, body->Position() + Vec2{0.5f, 0}, c.mode);
    else
        body->AddForce(c.force, c.mode);
    // Forces are left out here because they show in the velocity only after a step.
    if (c.mode == ForceMode2D::Impulse) {
        EXPECT_NEAR(body->Velocity().x, c.expectedVelocity.x, 1e-4f) << "an impulse acts before any step";
        EXPECT_NEAR(body->Velocity().y, c.expectedVelocity.y, 1e-4f);
    }
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(body->AngularVelocity(), c.expectedSpin, 1e-2f);
    // A force that was still acting would double the result: the first case would read 0.4 instead
    // of 0.2.
    Steps(1);
    // Forces last one step; Box2D clears them afterwards.
    EXPECT_NEAR(body->Velocity().x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, c.expectedVelocity.y, 1e-4f);
}

// A disc of mass m and radius 0.5: I = m r² / 2; a push J at the rim spins it by J r / I.
constexpr float kRadToDeg = 57.2957795f;
// In the rim cases, mass 1 gives I = 0.125, so an impulse of 1 spins the ball at 4 rad/s, about
// 229 degrees per second. Mass 2 gives I = 0.25, so a force of 10 over 0.02 s reaches 0.4 rad/s,
// about 22.9 degrees per second. The straight velocity is the same as for a push at the centre: 10
// * 0.02 / 2 = 0.1.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(
        ForceCase{"Force", ForceMode2D::Force, 1, {10, 0}, false, {10 * 0.02f, 0}, 0},
        ForceCase{"ForceOnHeavierBall", ForceMode2D::Force, 2, {0, -5}, false, {0, -5 * 0.02f / 2}, 0},
        ForceCase{"Impulse", ForceMode2D::Impulse, 1, {0.5f, 0}, false, {0.5f, 0}, 0},
        ForceCase{"ImpulseOnHeavierBall", ForceMode2D::Impulse, 4, {3, 4}, false, {0.75f, 1}, 0},
        ForceCase{
            "ImpulseAtTheRim", ForceMode2D::Impulse, 1, {0, 1}, true, {0, 1}, 1 * 0.5f / 0.125f * kRadToDeg},
        ForceCase{"ForceAtTheRim",
                  ForceMode2D::Force,
                  2,
                  {0, 10},
                  true,
                  {0, 0.1f},
                  10 * 0.5f / 0.25f * 0.02f * kRadToDeg}),
    [](const auto& info) { return std::string(info.param.name); });

struct VelocityCase {
    const char* name;
    float gravityScale;
    // A step divides the velocity by 1 + dt * drag: 10 with a drag of 5 becomes 10 / 1.1, about
    // 9.09.
    float linearDrag;
    Vec2 velocity;
    Vec2 after;  // velocity after one step
};

class VelocityTest : public PhysicsTest, public ::testing::WithParamInterface<VelocityCase> {};

// The velocity is along the world's axes, so {3, -4} moves the ball by (6, -8) canvas units in a
// step. Taken along the axes of the turned board it would be (8, 6).
TEST_P(VelocityTest, ASetVelocityMovesTheNodeOverTheStep) {
    const VelocityCase& c = GetParam();
    Node* level = Scene();
    // Placed under a moved, turned parent: the node's own space must not matter.
    Node* board = level->AddChild("Board");
    board->SetLocalPosition({200, 100});
    board->SetLocalRotation(90);
    Node* ball = Ball(board, {0, 0});
    auto* body = Body(ball);
    body->SetGravityScale(c.gravityScale);
    body->SetLinearDrag(c.linearDrag);
    body->SetVelocity(c.velocity);
    // With drag, the turn over the step would fall short of 90 * 0.02 = 1.8 degrees.
    body->SetAngularDrag(0);
    body->SetAngularVelocity(90);
    EXPECT_EQ(body->Velocity(), c.velocity);

    // Measured in world space, since the ball's local position is counted along the turned board's
    // axes.
    Vec2 before = ball->WorldPosition().XY();
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, c.after.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, c.after.y, 1e-4f);
    // Semi-implicit Euler: the step moves by the new velocity; 100 canvas units per unit.
    Vec2 moved = ball->WorldPosition().XY() - before;
    // Under normal gravity the new y velocity is -4.1962, which moves the ball by -8.3924. Moving
    // by the old velocity would give -8, far outside the tolerance.
    EXPECT_NEAR(moved.x, c.after.x * 0.02f * 100, 1e-3f);
    EXPECT_NEAR(moved.y, c.after.y * 0.02f * 100, 1e-3f);
    // 90 degrees per second for a step, on top of the parent's turn.
    EXPECT_NEAR(ball->WorldRotation(), 90 + 1.8f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VelocityTest,
    ::testing::Values(VelocityCase{"Weightless", 0, 0, {3, -4}, {3, -4}},
                      VelocityCase{"UnderGravity", 1, 0, {3, -4}, {3, -4 - 9.81f * 0.02f}},
                      VelocityCase{"DoubleGravity", 2, 0, {0, 1}, {0, 1 - 2 * 9.81f * 0.02f}},
                      VelocityCase{"Drag", 0, 5, {10, 0}, {10 / (1 + 0.02f * 5), 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The placement set by code replaces the body's own before the next step, and that step then moves
// on from it: -300 plus 2 canvas units at a speed of 1.
TEST_F(PhysicsBodyTest, MovingTheNodeByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    Node* level = Scene();
    level->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    Node* ball = Ball(level, {0, 0});
    Body(ball)->SetVelocity({1, 0});
    // Lets the body move its node once, so the change by code comes after a placement that the
    // physics has written.
    Steps(1);
    ball->SetLocalPosition({-300, 250});
    ball->SetLocalRotation(30);
    Steps(1);
    EXPECT_NEAR(At(ball).x, -300 + 2, 1e-3f);
    EXPECT_NEAR(At(ball).y, 250, 1e-3f);
    EXPECT_NEAR(ball->LocalRotation(), 30, 1e-3f);
    // Body and node have to agree after the teleport: -298 canvas units are -2.98 world units.
    EXPECT_NEAR(Body(ball)->Position().x, -2.98f, 1e-5f);
    EXPECT_EQ(Body(ball)->Velocity(), (Vec2{1, 0}));
}

// A moving ball under a holder node in its scene, and something that moves it, its holder or
// the scene between two steps: the body starts the next step from the node's new placement in
// the scene (with its velocity) unless the placement in the scene stayed the same.
struct PlacementCase {
    const char* name;
    // Called once between two steps with all three nodes, so a case can change whichever it is
    // about.
    std::function<void(Node* scene, Node* holder, Node* ball)> change;
    Vec2 expectedAt;              // the ball in the scene after the step, canvas units
    float expectedDegrees;        // the body's angle in the scene
    float expectedRadius = 0.5f;  // the ball's shape, world units
};

class PlacementChangeTest : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

// The ball starts at (100 + 200, 50) in the scene, and the last step adds 2 along the scene's x
// axis. Unchanged, it ends at (302, 50). With the holder turned by 90 degrees it swings to (100,
// 250) and ends at (102, 250), its velocity not turned along.
TEST_P(PlacementChangeTest, TheNextStepStartsFromTheNodesPlacementInTheScene) {
    const PlacementCase& c = GetParam();
    Node* scene = Scene();
    scene->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    Node* holder = scene->AddChild("Holder");
    holder->SetLocalPosition({100, 50});
    Node* ball = Ball(holder, {200, 0});
    Steps(3);                         // synced by steps, not just by creation
    Body(ball)->SetVelocity({1, 0});  // 2 canvas units a step
    c.change(scene, holder, ball);
    Steps(1);
    // The scene itself may have been moved, so the world position is taken back into the scene's
    // space before it is compared.
    const Vec2 at = scene->InverseTransformPoint(ball->WorldPosition().XY());
    EXPECT_NEAR(at.x, c.expectedAt.x, 1e-3f);
    EXPECT_NEAR(at.y, c.expectedAt.y, 1e-3f);
    // The body's coordinates are relative to the scene as well: with the scene moved to (300,
    // -200) and turned, the body still reports 3.02 and 0.5.
    EXPECT_NEAR(Body(ball)->Position().x * 100, c.expectedAt.x, 1e-3f);
    EXPECT_NEAR(Body(ball)->Position().y * 100, c.expectedAt.y, 1e-3f);
    EXPECT_NEAR(Body(ball)->Rotation(), c.expectedDegrees, 1e-3f);
    EXPECT_EQ(Body(ball)->Velocity(), (Vec2{1, 0}));
    // Looks at the Box2D circle itself, whose radius is in world units, to show that a change of
    // scale has reached the shape and not just the node.
    EXPECT_NEAR(Body(ball)->Body()->GetFixtureList()->GetShape()->m_radius, c.expectedRadius, 1e-6f);
}

// Scaling the holder by half also halves the ball's distance from it, 200 to 100, so the ball ends
// at 100 + 100 + 2. Reparenting with false keeps the local position, so (200, 0) now counts from
// the scene and the holder's (100, 50) drops out.
INSTANTIATE_TEST_SUITE_P(
    Changes, PlacementChangeTest,
    ::testing::Values(
        PlacementCase{"Nothing", [](Node*, Node*, Node*) {}, {302, 50}, 0},
        PlacementCase{"BallMoved",
                      [](Node*, Node*, Node* ball) {
                          // Relative to the holder, so the ball is at (100 - 100, 50 + 80) = (0,
                          // 130) in the scene before the step adds 2.
                          ball->SetLocalPosition({-100, 80});
                      },
                      {2, 130},
                      0},
        PlacementCase{
            "BallTurned", [](Node*, Node*, Node* ball) { ball->SetLocalRotation(40); }, {302, 50}, 40},
        PlacementCase{"BallMovedAndPutBack",
                      [](Node*, Node*, Node* ball) {
                          // What counts is the placement found when the step begins, so the detour
                          // through (0, 0) leaves no trace in position or velocity.
                          const engine::Vec3 was = ball->LocalPosition();
                          ball->SetLocalPosition({0, 0});
                          ball->SetLocalPosition(was);
                      },
                      {302, 50},
                      0},
        PlacementCase{"HolderMoved",
                      [](Node*, Node* holder, Node*) {
                          holder->SetLocalPosition({-50, 20});
                      },
                      {152, 20},
                      0},
        PlacementCase{
            "HolderTurned", [](Node*, Node* holder, Node*) { holder->SetLocalRotation(90); }, {102, 250}, 90},
        PlacementCase{"HolderScaled",
                      [](Node*, Node* holder, Node*) {
                          holder->SetLocalScale({0.5f, 0.5f, 1});
                      },
                      {202, 50},
                      0,
                      0.25f},
        PlacementCase{"BallScaled",
                      [](Node*, Node*, Node* ball) {
                          // Scaling works about the ball's own centre, so its place stays and the
                          // shape's radius doubles to 1.0.
                          ball->SetLocalScale({2, 2, 1});
                      },
                      {302, 50},
                      0,
                      1.0f},
        PlacementCase{"BallReparented",
                      [](Node* scene, Node*, Node* ball) { ball->SetParent(scene, false); },
                      {202, 0},
                      0},
        // The scene carries its bodies: no teleport.
        PlacementCase{"SceneMovedAndTurned",
                      [](Node* scene, Node*, Node*) {
                          // Nothing changes between ball and scene, so the expected values are
                          // those of the case without a change.
                          scene->SetLocalPosition({300, -200});
                          scene->SetLocalRotation(30);
                      },
                      {302, 50},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// MovePosition reaches its target by a velocity that lasts one step, here 0.2 / 0.02 = 10 units
// per second. Contacts therefore meet a moving paddle and pass the push on to the ball.
TEST_F(PhysicsBodyTest, KinematicMovePositionSweepsToTheTargetAndPushesWhatIsThere) {
    Node* level = Scene();
    level->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    Node* paddle = Ball(level, {0, 0}, 50, "Paddle");
    Body(paddle)->SetBodyType(BodyType2D::Kinematic);
    Node* ball = Ball(level, {150, 0}, 50);

    for (int i = 1; i <= 10; ++i) {
        // The target is an absolute position, not a distance to add. At 20 canvas units a step,
        // the gap of 50 between the two balls closes in the third step.
        Body(paddle)->MovePosition({0.2f * i, 0});
        Steps(1);
        EXPECT_NEAR(Body(paddle)->Position().x, 0.2f * i, 1e-4f);
    }
    EXPECT_EQ(Body(paddle)->Velocity(), (Vec2{0, 0})) << "the move's velocity lasts one step";
    // Touching balls are two radii apart, 100 units; 95 allows for a little overlap while pushing.
    EXPECT_GT(At(ball).x, At(paddle).x + 95) << "the ball was pushed ahead of the paddle";
}

// ---- enabling and disabling

enum class Switch { Simulated, Component, Node };
struct SwitchCase {
    const char* name;
    Switch how;
    int bodiesWhileOff;  // the floor's and the ball's, or fewer
};

class BodySwitchTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Switches the ball off in mid-air in one of three ways, checks that it hangs still, then switches
// it on and lets it land.
TEST_P(BodySwitchTest, ASwitchedOffBodyStopsAndFallsAgainWhenSwitchedOn) {
    const SwitchCase& c = GetParam();
    Node* level = Scene();
    engine::PhysicsWorld& world = level->GetComponent<engine::PhysicsScene>()->World();
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {0, 400});
    // Brings the ball to a downward speed of nearly 2 units per second, so hanging still
    // afterwards means that it was really stopped.
    Steps(10);
    auto set = [&](bool on) {
        switch (c.how) {
            case Switch::Simulated:
                Body(ball)->SetSimulated(on);
                break;
            case Switch::Component:
                Body(ball)->SetEnabled(on);
                break;
            case Switch::Node:
                ball->SetActive(on);
                break;
        }
    };
    set(false);
    // Read with no step in between: the switch has to change the world at once.
    EXPECT_EQ(world.BodyCount(), c.bodiesWhileOff);
    const float heldAt = At(ball).y;
    Steps(25);
    // Compared exactly, as even a slight drift over the 25 steps would mean that the ball still
    // moves.
    EXPECT_EQ(At(ball).y, heldAt);

    set(true);
    EXPECT_EQ(world.BodyCount(), 2);
    // Five steps from rest drop the ball by about 5.9 units, so the check below holds even if the
    // ball kept none of its earlier speed.
    Steps(5);
    EXPECT_LT(At(ball).y, heldAt - 1) << "it falls again";
    Steps(200);
    EXPECT_NEAR(At(ball).y, 50.5f, 1.0f) << "and lands on the floor";
}

INSTANTIATE_TEST_SUITE_P(Switches, BodySwitchTest,
                         ::testing::Values(
                             // The body stays but leaves the simulation.
                             SwitchCase{"NotSimulated", Switch::Simulated, 2},
                             // The body goes; its collider stays behind as a static one.
                             SwitchCase{"ComponentDisabled", Switch::Component, 2},
                             SwitchCase{"NodeInactive", Switch::Node, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rock's top is at y = 50, so a ball of radius 50 rests on it at 100. Both centres are at x =
// 0, which makes the contact push straight up and keeps the ball from rolling off.
TEST_F(PhysicsBodyTest, ADisabledBodyLeavesItsColliderAsAStaticObstacle) {
    Node* level = Scene();
    Node* rock = Ball(level, {0, 0}, 50, "Rock");
    Body(rock)->SetEnabled(false);
    Node* ball = Ball(level, {0, 300});
    Steps(150);
    // The rock has no floor beneath it, so staying exactly in place shows that gravity no longer
    // acts on it.
    EXPECT_EQ(At(rock), (Vec2{0, 0}));
    EXPECT_NEAR(At(ball).y, 100, 1.5f) << "the falling ball rests on the rock";
}

// The count is the floor plus five balls at first, 6, and 4 once two balls are gone. It stays at 4
// when only a body component goes, because a static body takes the place of the dynamic one.
TEST_F(PhysicsBodyTest, DestroyedBodiesLeaveTheWorldAndNothingDangles) {
    Node* level = Scene();
    engine::PhysicsWorld& world = level->GetComponent<engine::PhysicsScene>()->World();
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    std::vector<Node*> balls;
    for (int i = 0; i < 5; ++i) balls.push_back(Ball(level, {-200.0f + 100 * i, 60}));
    Steps(30);
    EXPECT_EQ(world.BodyCount(), 6);
    // Destroy takes effect at the end of the frame. After the next step, entries 1 and 3 of balls
    // must not be used.
    Node::Destroy(balls[1]);
    Node::Destroy(balls[3]);
    EXPECT_EQ(world.BodyCount(), 6) << "destruction waits for the end of the frame";
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 4);
    // A body destroyed with its component only, the node staying.
    engine::Component::Destroy(Body(balls[0]));
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 4) << "its collider stays as a static body";
    // The world goes with its scene at the end of the frame, so the reference in world is not used
    // from here on and the check asks the physics system instead.
    Node::Destroy(level);
    Steps(1);
    EXPECT_EQ(engine::PhysicsSystem::Instance().Worlds().size(), 0u) << "the scene's world went with it";
}

TEST_F(PhysicsBodyTest, ADestroyedBodyPushesNothingInTheStepsLeftBeforeTheFrameEnds) {
    Node* level = Scene();
    level->GetComponent<engine::PhysicsScene>()->SetGravity({0, 0});
    Node* shot = Ball(level, {-60, 0}, 50, "Shot");
    Node* target = Ball(level, {60, 0}, 50, "Target");
    Body(shot)->SetVelocity({10, 0});  // would reach the target within the first step
    Node::Destroy(shot);
    // A single Tick puts all three steps ahead of the frame's end, where the node is really
    // removed. The shot must be out of the simulation before that, or it would hit the target in
    // these steps.
    engine::Runtime::Instance().Tick(3 * kStep);  // one frame, three steps
    EXPECT_NEAR(At(target).x, 60, 1e-3f);
    EXPECT_EQ(Body(target)->Velocity(), (Vec2{0, 0}));
}

// A collider without a rigid body stands on a static body of its own. Adding the Rigidbody2D has
// to move the shape over and remove that body, or the world would hold two.
TEST_F(PhysicsBodyTest, AColliderAddedBeforeItsBodyMovesOntoTheBody) {
    Node* level = Scene();
    engine::PhysicsWorld& world = level->GetComponent<engine::PhysicsScene>()->World();
    Node* ball = level->AddChild("Ball");
    ball->SetLocalPosition({0, 200});
    auto* circle = ball->AddComponent<engine::CircleCollider2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), nullptr);
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(circle->AttachedRigidbody(), body);
    EXPECT_EQ(world.BodyCount(), 1) << "the collider's static body is gone";
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-6f) << "the set mass, not the shape's";
    Steps(10);
    EXPECT_LT(At(ball).y, 200);
}

// The settings are made while the template is inactive and has no body in the world, so the
// components have to keep them and hand them to the body of each activated copy.
TEST_F(PhysicsBodyTest, AnInstantiatedTemplateGetsItsOwnBodyWithTheTemplatesSettings) {
    Node* level = Scene();
    Box(level, {0, -10}, {600, 20}, false, "Floor");
    // A template kept inactive in the scene, as ball templates are.
    Node* prefab = Ball(level, {0, 0}, 30, "Prefab");
    prefab->SetActive(false);
    Body(prefab)->SetMass(2.5f);
    Body(prefab)->SetGravityScale(0.5f);
    Body(prefab)->SetBullet(true);
    auto* shape = prefab->GetComponent<engine::CircleCollider2D>();
    shape->SetBounciness(0.3f);
    shape->SetFriction(0.1f);

    Node* a = Node::Instantiate(*prefab, level);
    Node* b = Node::Instantiate(*prefab, level);
    // The copies are placed before they are switched on, so their bodies start out at these
    // positions.
    a->SetLocalPosition({-100, 200});
    b->SetLocalPosition({100, 300});
    a->SetActive(true);
    b->SetActive(true);
    // A shared Box2D body would tie the two copies' motion together.
    EXPECT_NE(Body(a)->Body(), Body(b)->Body());
    EXPECT_NEAR(Body(a)->Mass(), 2.5f, 1e-5f);
    EXPECT_EQ(Body(b)->GravityScale(), 0.5f);
    EXPECT_TRUE(Body(b)->IsBullet());
    auto* copied = b->GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(copied->Radius(), 30);
    EXPECT_EQ(copied->Bounciness(), 0.3f);
    EXPECT_EQ(copied->Friction(), 0.1f);
    // The copied collider has to find the body on its own node; a reference taken over unchanged
    // would lead to the template's.
    EXPECT_EQ(copied->AttachedRigidbody(), Body(b));
    Steps(20);
    EXPECT_LT(At(a).y, 200);
    EXPECT_LT(At(b).y, 300);
    EXPECT_EQ(At(prefab), (Vec2{0, 0})) << "the inactive template takes no part";
}

// Automatic mass is density times area in world units: 2 * 3.1416 * 0.25, about 1.57 for a radius
// of 50 canvas units.
TEST_F(PhysicsBodyTest, AutoMassComesFromTheCollidersDensityAndTriggersWeighNothing) {
    Node* level = Scene();
    Node* ball = Ball(level, {0, 0}, 50);
    auto* body = Body(ball);
    body->SetUseAutoMass(true);
    // Set with automatic mass already on, so the new density has to reach the mass without a step.
    ball->GetComponent<engine::CircleCollider2D>()->SetDensity(2);
    const float disc = 3.14159265f * 0.5f * 0.5f;
    EXPECT_NEAR(body->Mass(), 2 * disc, 1e-4f);
    auto* sensor = ball->AddComponent<engine::CircleCollider2D>();
    sensor->SetIsTrigger(true);
    // Sixteen times the disc's area, so a trigger that counted would show clearly in the mass.
    sensor->SetRadius(200);
    EXPECT_NEAR(body->Mass(), 2 * disc, 1e-4f);
    body->SetUseAutoMass(false);
    body->SetMass(3);
    EXPECT_NEAR(body->Mass(), 3, 1e-5f);
    // A disc's inertia keeps its shape: m r² / 2 for the set mass.
    EXPECT_NEAR(body->Inertia(), 3 * 0.25f / 2, 1e-4f);
}

}  // namespace
