/*
 * Checks the zones and the pull that move balls, by running physics and reading velocities. The
 * "ContinueForce" event starts the wind zones and the floor zone and limits how long a ball's pull
 * may act, while a downward area works on entry with no event. Wind and floor zones keep a list of
 * the balls inside them, filled by trigger contacts, so tests run two frames before an event that
 * should reach a resting ball.
 */
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/DispatcherMgr.h"
#include "tests/support/GameTest.h"
#include "wordplay/ColliderControl.h"
#include "wordplay/DownColliderControl.h"
#include "wordplay/Gravity.h"
#include "wordplay/ItemBall.h"
#include "wordplay/WindForce.h"

namespace {

// A field without gravity or drag: a ball keeps the velocity a test gives it, so every change
// is a zone's doing. One world unit is 100 canvas units.
class FieldZonesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Called for its side effect: the physics system exists before the scene component is
        // added.
        engine::PhysicsSystem::Instance();
        field = engine::Runtime::Instance().Root()->AddChild("Field");
        field->AddComponent<engine::PhysicsScene>()->SetGravity({0, 0});
        pullPoint = field->AddChild("PullPoint");
        pullPoint->SetLocalPosition({-800, 0, 0});
    }

    template <class Z>
    Z* AddZone(engine::Vec2 size, engine::Vec2 at) {
        engine::Node* node = field->AddChild("Zone");
        // Inactive while it is put together, so that the zone wakes with its trigger area sized
        // and placed. The zone's own settings are filled in by the tests afterwards.
        node->SetActive(false);
        node->SetLocalPosition({at.x, at.y, 0});
        auto* area = node->AddComponent<engine::BoxCollider2D>();
        area->SetSize(size);
        area->SetIsTrigger(true);
        auto* zone = node->AddComponent<Z>();
        node->SetActive(true);
        return zone;
    }

    // Built inactive like a zone. The body and the pull are added before ItemBall, which refers to
    // both, and the velocity is given once the ball is active.
    ItemBall* AddBall(engine::Vec2 at, engine::Vec2 velocity = {}) {
        engine::Node* node = field->AddChild("Ball");
        node->SetActive(false);
        node->SetLocalPosition({at.x, at.y, 0});
        auto* body = node->AddComponent<engine::Rigidbody2D>();
        body->SetAngularDrag(0);
        node->AddComponent<engine::CircleCollider2D>()->SetRadius(40);
        node->AddComponent<Gravity>()->Body = pullPoint;
        auto* ball = node->AddComponent<ItemBall>();
        node->SetActive(true);
        body->SetVelocity(velocity);
        return ball;
    }

    static engine::Vec2 Velocity(const ItemBall* ball) { return ball->Rigid->Velocity(); }

    engine::Node* field = nullptr;
    engine::Node* pullPoint = nullptr;
};

TEST_F(FieldZonesTest, ARefreshPushesOnlyBallsInsideOrEnteringWhileTheWindZoneIsActive) {
    auto* wind = AddZone<WindForce>({200, 200}, {0, 0});
    wind->vSpeed = {0, 5};
    wind->ForceTime = 0.4f;
    wind->EndTime = 3;

    DispatcherMgr::Emit("ContinueForce");
    EXPECT_TRUE(wind->isStart);
    // 3 units/s from 4 units away: inside after about a second, well within the active time.
    ItemBall* early = AddBall({-400, 0}, {3, 0});
    // The ball's edge needs (4 - 1 - 0.4) / 3, about 0.87 s, to reach the zone, so at 0.8 s it is
    // still just outside.
    Advance(0.8);
    EXPECT_FLOAT_EQ(Velocity(early).y, 0) << "not pushed before it enters";
    Advance(1.0);
    EXPECT_NEAR(Velocity(early).y, 2, 0.15f) << "pushed as it entered: 5 units of force on mass 1 for 0.4 s";

    Advance(1.5);
    EXPECT_FALSE(wind->isStart) << "quiet again 3 s after the refresh";
    ItemBall* late = AddBall({-400, -150}, {3, 0});
    Advance(2.5);
    EXPECT_GT(late->GetNode()->WorldPosition().x, -50) << "it went through the zone";
    EXPECT_FLOAT_EQ(Velocity(late).y, 0) << "a quiet zone pushes nothing";
}

TEST_F(FieldZonesTest, ABallRestingInAWindZoneIsPushedByTheFirstRefreshOnly) {
    auto* wind = AddZone<WindForce>({400, 400}, {0, 0});
    wind->vSpeed = {0, 1};
    wind->ForceTime = 0.5f;
    wind->EndTime = 1;
    ItemBall* ball = AddBall({0, 0});
    // Gives the trigger contact time to put the ball on the zone's list.
    AdvanceFrames(2);
    ASSERT_EQ(wind->balls.size(), 1u);

    DispatcherMgr::Emit("ContinueForce");
    EXPECT_TRUE(ball->pTween.IsActive());
    EXPECT_TRUE(wind->balls.empty()) << "forgotten once pushed";
    Advance(2);
    const float afterFirst = Velocity(ball).y;
    // A force of 1 on mass 1 for 0.5 s gives 0.5 units/s.
    EXPECT_NEAR(afterFirst, 0.5f, 0.05f);
    DispatcherMgr::Emit("ContinueForce");
    Advance(2);
    // The list was emptied by the first push and is filled only on entry, so the second event
    // finds no ball.
    EXPECT_FLOAT_EQ(Velocity(ball).y, afterFirst) << "still inside, never re-entered";
}

TEST_F(FieldZonesTest, TwoRefreshesThreeSecondsApartKeepTheFloorStirringUntilSixSecondsAfterTheSecond) {
    auto* floor = AddZone<DownColliderControl>({4000, 400}, {0, 0});
    ItemBall* ball = AddBall({0, 0});
    AdvanceFrames(2);
    ASSERT_EQ(floor->balls.size(), 1u);
    EXPECT_EQ(ball->nStatus, 1) << "marked as lying at the bottom";

    // Holds the ball in place frame by frame for `seconds`; answers whether it was kicked
    // during the last of those frames.
    auto kickedAfter = [&](double seconds) {
        // The ball is stopped before each frame, so speed left from an earlier kick can't count.
        // Rounding keeps a product such as 5.8 * 60 from losing a frame when it falls just below
        // 348.
        bool kicked = false;
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
            ball->GetNode()->SetLocalPosition({0, 0, 0});
            ball->Rigid->SetVelocity({0, 0});
            ball->Rigid->SetAngularVelocity(0);
            AdvanceFrames(1);
            kicked = Velocity(ball).x > 0;
        }
        return kicked;
    };
    EXPECT_FALSE(kickedAfter(0.5)) << "idle before a refresh";
    DispatcherMgr::Emit("ContinueForce");
    EXPECT_TRUE(kickedAfter(3));
    DispatcherMgr::Emit("ContinueForce");
    // Had the second event not extended the time, the kicks would have ended 6 s after the first.
    EXPECT_TRUE(kickedAfter(5.8)) << "5.8 s after the second refresh (8.8 s after the first)";
    EXPECT_FALSE(kickedAfter(0.3)) << "over 6 s after the second refresh";
}

TEST_F(FieldZonesTest, AFoundBallLeavesTheFloorZoneAndIsKickedNoMore) {
    auto* floor = AddZone<DownColliderControl>({4000, 400}, {0, 0});
    ItemBall* found = AddBall({-100, 0});
    ItemBall* other = AddBall({100, 0});
    AdvanceFrames(2);
    DispatcherMgr::Emit("ContinueForce");
    // The event carries the ball. No frame runs between the two events, so the ball is taken off
    // the list before any kick, though it still lies inside the zone.
    DispatcherMgr::Emit("RemoveLetterBall", found);
    ASSERT_EQ(floor->balls.size(), 1u);
    Advance(0.5);
    EXPECT_FLOAT_EQ(Velocity(found).x, 0);
    EXPECT_GT(Velocity(other).x, 1);
}

TEST_F(FieldZonesTest, ABallEnteringADownwardAreaLeavesFallingAtEightUnitsKeepingItsSidewaysSpeed) {
    struct Case {
        int state;
        int expectedStatus;
    } cases[] = {{2, 2}, {ColliderControl::kKeepStatus, 7}};
    for (const Case& c : cases) {
        // The area spans 2.5 to 3.5 units in height. The ball's upper edge starts at 1.4 and rises
        // at 6 units/s, so it enters after about 0.18 s.
        auto* area = AddZone<ColliderControl>({600, 100}, {0, 300});
        area->state = c.state;
        ItemBall* ball = AddBall({0, 100}, {1.5f, 6});
        // Differs from both results a change could give, so a kept status and an overwritten one
        // can be told apart.
        ball->nStatus = 7;
        Advance(0.5);
        EXPECT_FLOAT_EQ(Velocity(ball).x, 1.5f);
        EXPECT_FLOAT_EQ(Velocity(ball).y, -8);
        EXPECT_EQ(ball->nStatus, c.expectedStatus) << "state " << c.state;
        // Both go before the next case, whose ball would otherwise meet this area as well.
        engine::Node::Destroy(area->GetNode());
        engine::Node::Destroy(ball->GetNode());
        AdvanceFrames(1);
    }
}

TEST_F(FieldZonesTest, APullActsLeftwardsOnlyUntilTheRefreshWindowCloses) {
    // On the right of the ball, yet the pull goes left: only its strength depends on the point.
    pullPoint->SetLocalPosition({400, 0, 0});
    ItemBall* ball = AddBall({0, 0});
    Gravity* pull = ball->pGravity.Get();
    ASSERT_NE(pull, nullptr);
    EXPECT_TRUE(pull->isEnable) << "open before any refresh";

    DispatcherMgr::Emit("ContinueForce");
    Advance(1.5);
    // The window closes about 2 s after the event, so a pull started at 1.5 s has roughly 0.5 s to
    // act.
    pull->Enable(5, 0);
    Advance(0.25);
    EXPECT_LT(Velocity(ball).x, 0);
    // The point is 400 canvas units away, which is 4 world units.
    EXPECT_NEAR(pull->Dis1, 4, 0.1f);
    EXPECT_NEAR(pull->F1, 1, 0.05f) << "G × Mass / distance";
    Advance(0.5);
    EXPECT_FALSE(pull->isEnable);
    const float settled = Velocity(ball).x;
    // About 0.5 s of a 1-unit force on mass 1, give or take a step.
    EXPECT_NEAR(settled, -0.5f, 0.05f);
    Advance(1);
    EXPECT_FLOAT_EQ(Velocity(ball).x, settled) << "the pull ended with the window";

    pull->Enable(5, 0);
    Advance(0.5);
    EXPECT_FLOAT_EQ(Velocity(ball).x, settled) << "a closed window starts no pull";
}

TEST_F(FieldZonesTest, AWindPushHandsOverToThePullHalfWayThrough) {
    auto* wind = AddZone<WindForce>({400, 400}, {0, 0});
    wind->vSpeed = {0, 2};
    wind->ForceTime = 1;
    wind->EndTime = 1;
    ItemBall* ball = AddBall({0, 0});
    AdvanceFrames(2);
    DispatcherMgr::Emit("ContinueForce");
    // The push lasts 1 s, so the hand-over is due at 0.5 s; the checks at 0.4 and 0.6 s stand on
    // either side of it.
    Advance(0.4);
    EXPECT_FALSE(ball->pGravity->isStart);
    Advance(0.2);
    EXPECT_TRUE(ball->pGravity->isStart);
    // The wind blows straight up, so sideways speed can only come from the pull.
    EXPECT_LT(Velocity(ball).x, 0) << "drifting left";
}

}  // namespace
