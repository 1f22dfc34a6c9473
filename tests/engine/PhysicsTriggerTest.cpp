/*
 * Checks when overlaps and contacts between colliders are reported to handlers, in which order,
 * and what happens when one side is changed or removed. Each test builds a small level from boxes
 * and balls, attaches a ContactLog to the nodes it watches, advances the world with Steps and
 * compares the recorded calls with the expected ones. SetUp has to run first, because Log hands
 * each recorder the world found there. The parameterised test plays one scenario for each way of
 * taking a side out of the world.
 */
#include <algorithm>

#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/PhysicsFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

class PhysicsTriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        level = Scene();
        // The world is reached through a component of the level, so the level has to be assigned
        // first.
        world = &level->GetComponent<engine::PhysicsScene>()->World();
    }
    // The recorder lives on the node, so the returned pointer must not be used once that node is
    // destroyed. Tests that destroy a node point the log's mirror at a local vector instead.
    ContactLog* Log(Node* node) {
        auto* log = node->AddComponent<ContactLog>();
        log->world = world;
        return log;
    }
    // Neither pointer is owned here; this class only borrows them.
    Node* level = nullptr;
    engine::PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTriggerTest, ABallFallingThroughAZoneEntersAndLeavesOnceEachAfterTheStep) {
    Node* zone = Box(level, {0, 0}, {400, 100}, true, "Zone");
    Node* ball = Ball(level, {0, 300}, 20);
    ContactLog* zoneLog = Log(zone);
    ContactLog* ballLog = Log(ball);
    float ballYAtEnter = 0;
    zoneLog->onEnter = [&](engine::Collider2D*) { ballYAtEnter = At(ball).y; };

    Steps(100);
    // The overlap lasts several steps, yet no stay is expected in this list; stays are checked
    // through Count in the next test.
    EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballLog->Sequence(), (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    for (const ContactCall& call : zoneLog->calls) EXPECT_FALSE(call.worldLocked) << call.what;
    // The node had already taken the body's new place: the call came after the step.
    EXPECT_LT(ballYAtEnter, 50 + 20);
    // The zone is 100 high and centred on 0, so it spans -50 to 50. With a ball radius of 20 the
    // two overlap while the ball's centre lies between -70 and 70.
    EXPECT_GT(ballYAtEnter, -50 - 20);
    // The call after the enter, be it a stay or the exit, has to belong to a later step.
    EXPECT_GT(zoneLog->calls[1].step, zoneLog->calls[0].step);
    EXPECT_LT(At(ball).y, -100) << "a trigger does not stop what passes through";
}

TEST_F(PhysicsTriggerTest, StayIsReportedEveryStepAfterTheEnterStep) {
    Node* zone = Box(level, {0, 0}, {400, 400}, true, "Zone");
    // Without gravity the ball stays in the middle of the zone, so no exit can come during the
    // five steps.
    Ball(level, {0, 0}, 20)->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    ContactLog* zoneLog = Log(zone);
    Steps(5);
    // Stops the test when nothing was recorded, since calls[0] would then index an empty vector.
    ASSERT_GE(zoneLog->calls.size(), 1u);
    EXPECT_EQ(zoneLog->calls[0].what, "enter");
    EXPECT_EQ(zoneLog->Count("stay"), 4) << "one per step after the first";
    EXPECT_EQ(zoneLog->Count("exit"), 0);
}

TEST_F(PhysicsTriggerTest, AnEnterHandlerMayDestroyTheBallAndLaterHandlersOfTheBatchSkipIt) {
    // Two overlapping zones the ball reaches in the same step.
    Node* first = Box(level, {0, 0}, {400, 100}, true, "First");
    Node* second = Box(level, {0, 0}, {400, 100}, true, "Second");
    Node* ball = Ball(level, {0, 0}, 20);
    ContactLog* firstLog = Log(first);
    ContactLog* secondLog = Log(second);
    // The ball is destroyed during the test, so its calls go to a vector that outlives it.
    std::vector<ContactCall> ballCalls;
    Log(ball)->mirror = &ballCalls;
    // Both zones have an enter waiting for this ball. First was created earlier and is told first,
    // so the ball is already marked for destruction when Second's turn comes.
    firstLog->onEnter = [](engine::Collider2D* other) { Node::Destroy(other->GetNode()); };

    Steps(1);
    // The ball went at the end of that frame, ending the overlap that was reported.
    EXPECT_EQ(firstLog->Sequence(), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_TRUE(secondLog->calls.empty()) << "the ball was destroyed before its turn, and no exit follows";
    EXPECT_TRUE(ballCalls.empty()) << "a destroyed node hears nothing";
    // The two zones are still counted; the ball's body has gone.
    EXPECT_EQ(world->BodyCount(), 2);
    // Further steps would bring out a late call about the destroyed ball.
    Steps(3);
    EXPECT_EQ(firstLog->calls.size(), 2u);
    EXPECT_TRUE(secondLog->calls.empty());
}

TEST_F(PhysicsTriggerTest, CallsOfOneStepComeInTheCollidersCreationOrder) {
    // Box2D pairs shapes in an order of its own; handlers hear them by creation order.
    std::vector<std::string> heard;
    auto zone = [&](const char* name) {
        Node* node = Box(level, {0, 0}, {400, 400}, true, name);
        // The handler runs after this lambda has returned, so it copies the name pointer, which
        // refers to a string literal. The vector is captured by reference and outlives the Steps
        // call.
        Log(node)->onEnter = [&heard, name](engine::Collider2D*) { heard.push_back(name); };
    };
    // One ball is older than the zones and one is newer, so each zone is the newer side of one
    // pair and the older side of another.
    Node* early = Ball(level, {0, 0}, 20, "Early");
    Body(early)->SetGravityScale(0);
    zone("A");
    zone("B");
    zone("C");
    Node* late = Ball(level, {0, 0}, 20, "Late");
    Body(late)->SetGravityScale(0);
    Steps(1);
    // Pairs ordered by their older collider, then the newer: (Early, A..C), then A's,
    // B's and C's pairs with Late.
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C", "A", "B", "C"}));
}

TEST_F(PhysicsTriggerTest, AnEnterHandlerMaySetTheVelocity) {
    // The zone sends what enters it downwards, keeping its sideways speed.
    Node* zone = Box(level, {0, 0}, {400, 100}, true, "Zone");
    // Starts 100 below the zone's lower edge at -50 and rises into it. Ending under -150 shows
    // that it turned round and passed its starting point.
    Node* ball = Ball(level, {0, -150}, 20);
    Body(ball)->SetGravityScale(0);
    Body(ball)->SetVelocity({2, 6});
    Log(zone)->onEnter = [](engine::Collider2D* other) {
        auto* body = other->AttachedRigidbody();
        // Only y is replaced. The sideways speed is read back from the body, so 2 survives while 6
        // becomes -8.
        body->SetVelocity({body->Velocity().x, -8});
    };
    Steps(30);
    EXPECT_NEAR(Body(ball)->Velocity().x, 2, 1e-5f);
    EXPECT_NEAR(Body(ball)->Velocity().y, -8, 1e-5f);
    EXPECT_LT(At(ball).y, -150);
}

// Ways to end an overlap that is under way. The first four act on the ball, the last on the zone.
enum class Removal { ColliderDisabled, NodeInactive, NodeDestroyed, NotSimulated, ZoneDisabled };
struct RemovalCase {
    const char* name;
    Removal how;
    bool zoneHears;  // the zone's handler gets the exit
    bool ballHears;  // the ball's handler gets the exit
};

class TriggerRemovalTest : public PhysicsTriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, TakingEitherSideOutOfTheWorldEndsTheOverlapWithAnExit) {
    const RemovalCase& c = GetParam();
    Node* zone = Box(level, {0, 0}, {400, 400}, true, "Zone");
    Node* ball = Ball(level, {0, 0}, 20);
    Body(ball)->SetGravityScale(0);
    ContactLog* zoneLog = Log(zone);
    std::vector<ContactCall> ballCalls;  // the ball's log may go with its node
    Log(ball)->mirror = &ballCalls;
    Steps(2);
    // The overlap must exist before a side is removed, or there would be nothing to end.
    ASSERT_EQ(zoneLog->Count("enter"), 1);

    switch (c.how) {
        case Removal::ColliderDisabled:
            ball->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
            break;
        case Removal::NodeInactive:
            ball->SetActive(false);
            break;
        case Removal::NodeDestroyed:
            Node::Destroy(ball);
            break;
        case Removal::NotSimulated:
            Body(ball)->SetSimulated(false);
            break;
        case Removal::ZoneDisabled:
            zone->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
            break;
    }
    // Running more than one step lets a repeated exit or a fresh enter show up in the counts.
    Steps(3);
    EXPECT_EQ(zoneLog->Count("exit"), c.zoneHears ? 1 : 0);
    EXPECT_EQ(
        std::count_if(ballCalls.begin(), ballCalls.end(), [](auto& call) { return call.what == "exit"; }),
        c.ballHears ? 1 : 0);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
}

// The last argument turns each case's name into a test name suffix, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{"ColliderDisabled", Removal::ColliderDisabled, true,
                                                       true},
                                           // An inactive node's components hear nothing.
                                           RemovalCase{"NodeInactive", Removal::NodeInactive, true, false},
                                           RemovalCase{"NodeDestroyed", Removal::NodeDestroyed, true, false},
                                           RemovalCase{"NotSimulated", Removal::NotSimulated, true, true},
                                           RemovalCase{"ZoneDisabled", Removal::ZoneDisabled, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerTest, AnExitCausedOutsideTheStepIsDeliveredAtOnce) {
    Node* zone = Box(level, {0, 0}, {400, 400}, true, "Zone");
    Node* ball = Ball(level, {0, 0}, 20);
    Body(ball)->SetGravityScale(0);
    ContactLog* zoneLog = Log(zone);
    Steps(1);
    // No step runs before the next check, so the exit has to arrive during SetActive itself.
    ball->SetActive(false);
    EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("enter"), 2) << "back in the zone";
}

TEST_F(PhysicsTriggerTest, AConcaveZoneReportsOneEnterAndOneExitAcrossItsPieces) {
    // A U shape cut into several triangles; the ball drops through its left arm and base.
    Node* zone = level->AddChild("Zone");
    auto* poly = zone->AddComponent<engine::PolygonCollider2D>();
    poly->SetIsTrigger(true);
    poly->SetPoints(
        {{-200, -100}, {200, -100}, {200, 200}, {100, 200}, {100, 0}, {-100, 0}, {-100, 200}, {-200, 200}});
    // With a single piece there would be nothing to merge. The ball passes from piece to piece on
    // its way down, and that must not look like leaving and entering again.
    ASSERT_GT(poly->Fixtures().size(), 1u);
    Node* ball = Ball(level, {-150, 400}, 20);
    ContactLog* zoneLog = Log(zone);
    Steps(100);
    EXPECT_LT(At(ball).y, -200);
    EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
}

TEST_F(PhysicsTriggerTest, ABallLandingOnTheFloorReportsOneHitFacingTheFloor) {
    // Centred on -10 and 20 high, so the floor's upper surface lies at 0.
    Node* floor = Box(level, {0, -10}, {600, 20}, false, "Floor");
    Node* ball = Ball(level, {0, 200}, 50);
    ContactLog* ballLog = Log(ball);
    ContactLog* floorLog = Log(floor);
    Steps(100);
    EXPECT_EQ(ballLog->Sequence(), (std::vector<std::string>{"hit:Floor"}));
    EXPECT_EQ(floorLog->Sequence(), (std::vector<std::string>{"hit:Ball"}));
    const engine::Collision2D& seenByBall = ballLog->hits[0];
    EXPECT_NEAR(seenByBall.normal.y, -1, 1e-4f) << "from the ball towards the floor";
    EXPECT_GT(seenByBall.relativeVelocity.y, 1) << "the floor comes up at the falling ball";
    EXPECT_EQ(seenByBall.rigidbody, Body(ball));
    // The floor has no rigidbody of its own, so the other side is reported as null.
    EXPECT_EQ(seenByBall.otherRigidbody, nullptr);
    // Each side gets the normal from its own point of view, so the floor's is the ball's reversed.
    EXPECT_NEAR(floorLog->hits[0].normal.y, 1, 1e-4f);

    // Lifted away by code: the contact ends.
    ball->SetLocalPosition({0, 300});
    Steps(2);
    EXPECT_EQ(ballLog->Sequence(), (std::vector<std::string>{"hit:Floor", "part:Floor"}));
}

TEST_F(PhysicsTriggerTest, ARadiusChangeInsideAZoneKeepsTheOverlapWithoutNewCalls) {
    Node* zone = Box(level, {0, 0}, {400, 400}, true, "Zone");
    Node* ball = Ball(level, {0, 0}, 20);
    Body(ball)->SetGravityScale(0);
    ContactLog* zoneLog = Log(zone);
    Steps(2);
    // The zone reaches 200 from its centre, so the ball overlaps it at radius 20 and at 60 alike.
    ball->GetComponent<engine::CircleCollider2D>()->SetRadius(60);
    Steps(2);
    EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"enter:Ball"}));
}

TEST_F(PhysicsTriggerTest, TurningATriggerSolidEndsTheOverlapAndStartsAContact) {
    Node* zone = Box(level, {0, 0}, {400, 100}, true, "Zone");
    Node* ball = Ball(level, {0, 200}, 20);
    ContactLog* ballLog = Log(ball);
    Steps(30);
    ASSERT_EQ(ballLog->Count("enter"), 1);
    zone->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(false);
    // Put back above the box so that it lands on the upper face instead of starting inside a solid
    // shape.
    ball->SetLocalPosition({0, 200});
    Steps(60);
    EXPECT_EQ(ballLog->Sequence(), (std::vector<std::string>{"enter:Zone", "exit:Zone", "hit:Zone"}));
    // The box's upper face at 50 plus the radius of 20 puts the resting centre near 70; 69.5 to
    // 71.5 is accepted.
    EXPECT_NEAR(At(ball).y, 50 + 20.5f, 1.0f) << "it now rests on the box";
}

}  // namespace
