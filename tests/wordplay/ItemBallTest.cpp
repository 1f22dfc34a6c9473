/*
 * Checks one ball's rigid body and tap area: its size, how timed pushes and impulses change its
 * speed, and which of two overlapping balls a tap selects. The tests start a level through the
 * scene fixture, reach balls by index with Ball() and then read the body's velocity or
 * Selection().
 */
#include "tests/wordplay/LevelSceneFixture.h"

namespace {

using ItemBallTest = LevelSceneTest;

TEST_F(ItemBallTest, TheBodyIsAsLargeAsTheBall) {
    level = MakeLevel({{"go", {"g", "o"}}});
    // Changed before StartLevel, which builds the balls from these records: a size of 80 gives a
    // radius of 40, and the default of 100 gives 50.
    level.details.Find("go")->at(1).size = 80;
    StartLevel(level);
    EXPECT_FLOAT_EQ(Ball(0)->colliderCircle->Radius(), 50);
    EXPECT_FLOAT_EQ(Ball(1)->colliderCircle->Radius(), 40);
    EXPECT_EQ(Ball(1)->tfHint->Size(), (engine::Vec2{120, 120}));
    ASSERT_TRUE(Ball(1)->Rigid);
    EXPECT_TRUE(Ball(1)->Rigid->HasBody());
}

TEST_F(ItemBallTest, AContinuousPushActsOnEveryStepForItsTimeOnly) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}}));
    engine::Rigidbody2D* body = Ball(0)->Rigid.Get();
    body->SetVelocity({3, 0});
    Ball(0)->SetContinueForce(1, {0, 5}, true);
    EXPECT_EQ(body->Velocity(), (engine::Vec2{0, 0})) << "stopped first";
    Advance(0.5);
    EXPECT_NEAR(body->Velocity().y, 2.5f, 0.15f);
    // The push runs out at 1 s, inside this stretch to 1.1 s, so the speed stops near 5 instead of
    // reaching 5.5.
    Advance(0.6);
    EXPECT_NEAR(body->Velocity().y, 5, 0.15f) << "5 units of force on a body of mass 1 for 1 s";
    const float after = body->Velocity().y;
    Advance(0.5);
    EXPECT_FLOAT_EQ(body->Velocity().y, after) << "the push is over";
    EXPECT_FLOAT_EQ(body->Velocity().x, 0);
}

TEST_F(ItemBallTest, ANewPushReplacesTheRunningOne) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}}));
    engine::Rigidbody2D* body = Ball(0)->Rigid.Get();
    Ball(0)->SetContinueForce(10, {0, 5}, false);
    Advance(0.2);
    // Leftwards, away from the other ball.
    Ball(0)->SetContinueForce(0.4f, {-5, 0}, false);
    // The first push had 9.8 s left, so any further rise means it is still running. The new one
    // gives -5 * 0.4 = -2 sideways.
    const float upward = body->Velocity().y;
    Advance(1);
    EXPECT_FLOAT_EQ(body->Velocity().y, upward);
    EXPECT_NEAR(body->Velocity().x, -2, 0.15f);
}

TEST_F(ItemBallTest, AnImpulseAtTheWorldOriginAlsoSpinsABallAwayFromIt) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}}));
    engine::Rigidbody2D* body = Ball(0)->Rigid.Get();
    // An upward impulse at the origin turns the body only if its centre lies to one side; at x = 0
    // there would be no lever arm.
    ASSERT_NE(Ball(0)->GetNode()->WorldPosition().x, 0);
    Ball(0)->SetImpulseForce({0, 2});
    EXPECT_NEAR(body->Velocity().y, 2, 1e-4f);
    EXPECT_NE(body->AngularVelocity(), 0);
}

TEST_F(ItemBallTest, ATapCountsForTheBallWhoseCircleItLandsIn) {
    StartLevel(MakeLevel({{"go", {"g", "o"}}, {"up", {"u", "p"}}}));
    // Ball 1 lies over ball 0's corner; the point is in ball 0's circle and only in ball 1's
    // rectangle.
    Ball(0)->GetNode()->SetLocalPosition({0, 0, 0});
    // Ball 1's rectangle spans 30 to 130 on both axes. The point (35, 35) is about 49.5 from ball
    // 0's centre, within its radius of 50, but about 63.6 from ball 1's.
    Ball(1)->GetNode()->SetLocalPosition({80, 80, 0});
    Ball(2)->GetNode()->SetLocalPosition({-300, -200, 0});
    Ball(3)->GetNode()->SetLocalPosition({300, -200, 0});
    const engine::Vec2 point = board->GetNode()->TransformPoint({35, 35});
    TapAt(point);
    EXPECT_EQ(Selection(), "g|");
    // The far corner of ball 1's rectangle is no ball at all.
    TapAt(board->GetNode()->TransformPoint({128, 128}));
    EXPECT_EQ(Selection(), "g|");
}

}  // namespace
