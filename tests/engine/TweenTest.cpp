/*
 * Drives easing curves, tweens and sequences through simulated frames and checks values, callbacks
 * and handle states at chosen moments. A typical case builds a tween on a node or a captured
 * variable, steps the clock and compares. Frames are 1/60 s, so AdvanceFrames(6) is 0.1 s, while
 * Tick passes its whole time in one frame. A tween reads its start value when it begins to play,
 * not when it is made, so changes to the target in between count. Many callbacks capture locals by
 * reference, so those locals have to outlive the tweens that use them.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/TweenFixture.h"

using engine::Color;
using engine::Ease;
using engine::Easing;
using engine::LoopType;
using engine::Node;
using engine::Tween;
using engine::Tweens;
using engine::UpdateMode;
using engine::Vec3;

namespace {

class TweenTest : public TweenFixture {};

// The order matters beyond this list: one test stores a sample per entry and picks them by
// position, so 0 has to stay Linear, 1 InQuad, 2 OutQuad, 4 InCubic and 5 OutCubic. New curves
// belong at the end.
constexpr Ease kEases[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,
                           Ease::InCubic, Ease::OutCubic, Ease::InOutCubic};

TEST(EasingTest, CurvesRunFromZeroToOneRisingAndInvertBack) {
    for (Ease ease : kEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f);
        float previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            const float y = Easing::Evaluate(ease, t);
            EXPECT_GE(y, previous);
            previous = y;
            // Easing a time and inverting the result has to give back the same t, to within a
            // millionth, at each of the hundred samples.
            EXPECT_NEAR(Easing::Inverse(ease, Easing::EvaluateTime(ease, t)), t, 1e-6);
        }
    }
    struct Mid {
        Ease ease;
        float quarter, half;
    };
    // The expected values follow from the curve formulas at t = 0.25 and t = 0.5. For example, at
    // a quarter OutQuad gives 1 - 0.75 * 0.75 = 0.4375, OutCubic gives 1 - 0.75^3 = 0.578125 and
    // InOutCubic gives 4 * 0.25^3 = 0.0625.
    for (Mid m : {Mid{Ease::Linear, 0.25f, 0.5f}, Mid{Ease::InQuad, 0.0625f, 0.25f},
                  Mid{Ease::OutQuad, 0.4375f, 0.75f}, Mid{Ease::InOutQuad, 0.125f, 0.5f},
                  Mid{Ease::InCubic, 0.015625f, 0.125f}, Mid{Ease::OutCubic, 0.578125f, 0.875f},
                  Mid{Ease::InOutCubic, 0.0625f, 0.5f}}) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(m.ease, 0.25f), m.quarter) << static_cast<int>(m.ease);
        EXPECT_FLOAT_EQ(Easing::Evaluate(m.ease, 0.5f), m.half) << static_cast<int>(m.ease);
    }
}

TEST_F(TweenTest, EveryEaseLandsExactlyOnTheEndValueAndShapesTheWayThere) {
    const Vec3 to{123.4f, -56.7f, 0};
    std::vector<float> firstFrame;
    for (Ease ease : kEases) {
        Node* node = NewNode("N");
        node->SetLocalPosition({1, 2, 0});
        Tween t = Tweens::LocalMove(node, to, 0.25f).SetEase(ease);
        AdvanceFrames(3);  // 0.05 s: a fifth of the way in time
        firstFrame.push_back(node->LocalPosition().x);
        Advance(0.3);
        // Compared without tolerance: 123.4 and -56.7 have no exact binary form, so a last step
        // that left any interpolation rounding behind would fail here.
        EXPECT_EQ(node->LocalPosition(), to) << static_cast<int>(ease);
        EXPECT_FALSE(t.IsActive());
    }
    // At a fifth of the time: in-curves lag behind linear, out-curves lead.
    const float linear = firstFrame[0];
    EXPECT_NEAR(linear, 1 + 122.4f * 0.2f, 1e-2f);
    // With a start of 1 and 122.4 to go, t = 0.2 puts InQuad at 1 + 122.4 * 0.04 = 5.9, OutQuad at
    // 1 + 122.4 * 0.36 = 45.1, InCubic near 2.0 and OutCubic near 60.7, against 25.5 for linear.
    EXPECT_LT(firstFrame[1], linear);         // InQuad
    EXPECT_GT(firstFrame[2], linear);         // OutQuad
    EXPECT_LT(firstFrame[4], firstFrame[1]);  // InCubic below InQuad
    EXPECT_GT(firstFrame[5], firstFrame[2]);  // OutCubic above OutQuad
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0;
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f);
    AdvanceFrames(6);  // half the time
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStartsAfterItsDelay) {
    Node* node = NewNode("N");
    Tween t = Tweens::LocalMove(node, {100, 0, 0}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    node->SetLocalPosition({20, 0, 0});
    AdvanceFrames(3);  // inside the delay: untouched, even when moved by someone else
    EXPECT_EQ(node->LocalPosition(), Vec3(20, 0, 0));
    node->SetLocalPosition({60, 0, 0});
    // Three of these nine frames use up the rest of the delay; the other six are 0.1 s of the 0.2
    // s move, so x is 60 + 40 * 0.5 = 80. A start value read at creation, when x was 0, would give
    // 50.
    AdvanceFrames(9);  // 0.1 s into the move from where it was when the delay ended
    EXPECT_NEAR(node->LocalPosition().x, 80, 1e-3f);
    AdvanceFrames(6);
    EXPECT_EQ(node->LocalPosition().x, 100);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FromPlaysFromTheGivenValueToTheCurrentOne) {
    Node* node = NewNode("N");
    node->SetLocalPosition({10, 10, 0});
    node->SetLocalScale({2, 2, 1});
    // From swaps the ends: the given value becomes the start and the node's present position the
    // end. After one of six frames x is 100 - 90 / 6 = 85.
    Tweens::LocalMove(node, {100, 0, 0}, 0.1f).From().SetEase(Ease::Linear);
    // With SetRelative the given 0.5 is an offset on the current scale, so the start is 2 + 0.5 =
    // 2.5, and one frame later the scale is about 2.417.
    Tweens::Scale(node, 0.5f, 0.1f).From().SetRelative().SetEase(Ease::Linear);  // from 2.5 back to 2
    AdvanceFrames(1);
    EXPECT_NEAR(node->LocalPosition().x, 100 - 90.0f / 6, 1e-3f);
    EXPECT_NEAR(node->LocalScale().x, 2.5f - 0.5f / 6, 1e-4f);
    Advance(0.2);
    EXPECT_EQ(node->LocalPosition(), Vec3(10, 10, 0));
    EXPECT_EQ(node->LocalScale().x, 2);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at;           // seconds into the run (0.1 s per loop), in one frame
    float expectedAt;   // x at that moment
    float expectedEnd;  // x when done
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementCarryingLeftoverTime) {
    // Restart at 0.25 s has done two loops and is halfway through the third, so x is 5. Yoyo at
    // 0.12 s is 0.02 s into its way back, so 10 - 2 = 8; at 0.27 s it runs forward again and is at
    // 7. Incremental stacks the loops: 10 + 10 + 5 = 25.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.25f, 5, 10},      {LoopType::Yoyo, 2, 0.15f, 5, 0},
        {LoopType::Yoyo, 3, 0.12f, 8, 10},         {LoopType::Yoyo, 3, 0.27f, 7, 10},
        {LoopType::Incremental, 3, 0.25f, 25, 30},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        // Each case begins in a fresh process, so nothing left from the case before can move this
        // node or add to its counts.
        RestartProcess();
        Node* node = NewNode("N");
        int steps = 0, completes = 0;
        Tweens::LocalMove(node, {10, 0, 0}, 0.1f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Tick(c.at);
        EXPECT_NEAR(node->LocalPosition().x, c.expectedAt, 1e-3f);
        // One frame may span several loops, and each finished loop reports its own step. The cast
        // drops the loop under way: 0.25 / 0.1 gives 2, 0.12 / 0.1 gives 1.
        EXPECT_EQ(steps, static_cast<int>(c.at / 0.1f));
        // Far longer than what is left of the run, so the tween has to stop after its set number
        // of loops instead of wrapping on. An even yoyo count ends back at 0.
        Tick(1.0f);
        EXPECT_EQ(node->LocalPosition().x, c.expectedEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompletedAtTheEndOfTheLoopUnderWay) {
    Node* node = NewNode("N");
    int steps = 0, completes = 0;
    Tween t = Tweens::LocalMove(node, {10, 0, 0}, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    Tick(1.05f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(node->LocalPosition().x, 5, 1e-3f);  // loop 11 (forward) halfway
    // An endless tween has no last loop to jump to, so completing it finishes the loop under way.
    // The eleventh runs forward and ends at 10, which adds one step and a single completion.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(node->LocalPosition().x, 10);
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByIdByTargetAndWithCompletion) {
    Node* one = NewNode("One");
    Node* two = NewNode("Two");
    auto* group = two->AddComponent<engine::CanvasGroup>();
    std::vector<std::string> log;
    // a1 and b share a node but not an id, while a1 and a2 share an id but not a node. A kill that
    // matched on the wrong key would change the counts below.
    Tween a1 = Tweens::LocalMove(one, {1, 0, 0}, 1).SetId("a").OnKill([&] { log.push_back("a1 kill"); });
    Tween a2 = Tweens::Scale(two, 2.0f, 1).SetId("a");
    Tween b = Tweens::Rotate(one, 90, 1).SetId("b").OnComplete([&] { log.push_back("b complete"); });
    Tween fade = Tweens::Fade(group, 0, 1).OnComplete([&] { log.push_back("fade complete"); });
    AdvanceFrames(1);

    EXPECT_EQ(Tweens::KillById("a"), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(Tweens::KillById("a"), 0);

    // a1 was on this node too but is already dead, so only b counts. Asked to complete, b jumps to
    // its end value and fires OnComplete.
    EXPECT_EQ(Tweens::KillByTarget(one, /*complete=*/true), 1);
    EXPECT_EQ(one->LocalRotation(), 90);
    // The fade is bound to the CanvasGroup, not to the node that carries it, so the component is
    // the target to pass.
    EXPECT_EQ(Tweens::KillByTarget(group), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_GT(group->alpha, 0);  // killed where it was, not completed
    EXPECT_EQ(log, (std::vector<std::string>{"a1 kill", "b complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseAllHoldsEverythingRunningAndPlayAllResumes) {
    Node* node = NewNode("N");
    Tween move = Tweens::LocalMove(node, {60, 0, 0}, 0.5f).SetEase(Ease::Linear);
    AdvanceFrames(6);
    EXPECT_EQ(Tweens::PauseAll(), 1);
    const Vec3 held = node->LocalPosition();
    float later = 0;
    // PauseAll acts on the tweens that exist at the call and is no lasting mode: this one plays to
    // its end while the earlier move stays at 60 * 0.1 / 0.5 = 12.
    Tweens::Float([&] { return later; }, [&](float v) { later = v; }, 1, 0.1f);  // made after the pause
    Advance(0.3);
    EXPECT_EQ(node->LocalPosition(), held);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(later, 1);
    Tweens::PlayAll();
    // The move had run 0.1 s of its 0.5 s before the pause. Paused time does not count, so exactly
    // 0.4 s are left.
    Advance(0.4);
    EXPECT_EQ(node->LocalPosition().x, 60);
    Tweens::LocalMove(node, {0, 0, 0}, 1);
    Tweens::Delay(1);
    // The earlier tweens have finished, so the count covers the two just made, including the
    // delay, which has no target.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingItOrCallingBack) {
    Node* parent = NewNode("Parent");
    Node* node = parent->AddChild("Child");
    auto keepAlive = node->shared_from_this();  // to look at it after it left the scene
    int updates = 0, other = 0;
    Tween t = Tweens::LocalMove(node, {100, 0, 0}, 1)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++other; })
                  .OnKill([&] { ++other; });
    AdvanceFrames(3);
    EXPECT_EQ(updates, 3);
    // Destroying the parent takes the child with it, so the tween loses its target indirectly. The
    // position is read straight afterwards to show that no later frame writes to the node,
    // although keepAlive still holds its memory.
    Node::Destroy(parent);
    const Vec3 at = node->LocalPosition();
    AdvanceFrames(1);
    EXPECT_FALSE(t.IsActive());
    Advance(1.5);
    EXPECT_EQ(updates, 3);
    // The counter is shared by OnComplete and OnKill: a lost target ends the tween silently,
    // whereas an explicit kill does fire OnKill.
    EXPECT_EQ(other, 0);
    EXPECT_EQ(node->LocalPosition(), at);
}

TEST_F(TweenTest, DestroyedComponentOrEntryTargetStopsOnlyItsOwnTween) {
    Node* node = NewNode("N");
    auto* group = node->AddComponent<engine::CanvasGroup>();
    float value = 0;
    int valueUpdates = 0;
    Tween fade = Tweens::Fade(group, 0, 1);
    // The last argument ties a tween on a plain variable to the component's life. The variable
    // outlives the component, but its setter must no longer be called once the group is destroyed.
    Tween bound = Tweens::Float([&] { return value; },
                                [&](float v) {
                                    value = v;
                                    ++valueUpdates;
                                },
                                1, 1, group);
    Node* other = NewNode("Other");
    Node* doomed = NewNode("Doomed");
    std::vector<std::string> log;
    engine::Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMove(doomed, {5, 0, 0}, 0.2f).OnComplete([&] { log.push_back("doomed"); }))
        .Join(Tweens::LocalMove(other, {9, 0, 0}, 0.2f).OnComplete([&] { log.push_back("other"); }))
        .OnComplete([&] { log.push_back("sequence"); });
    AdvanceFrames(2);
    engine::Component::Destroy(group);
    Node::Destroy(doomed);
    const int before = valueUpdates;
    Advance(1.2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(valueUpdates, before);
    EXPECT_EQ(other->LocalPosition().x, 9);
    // The entry on the destroyed node ends without its callback, while the joined one plays to 9
    // and the sequence still completes. One lost target must neither stall nor end the whole
    // sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"other", "sequence"}));
}

TEST_F(TweenTest, PhysicsTweensStepOnTheFixedStepAndUnscaledOnesIgnoreTimeScale) {
    float fixed = 0, normal = 0, unscaled = 0;
    // The inner lambdas refer to the caller's variable itself, so they stay valid after this
    // helper has returned.
    auto tween = [](float& v) {
        return Tweens::Float([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.1f).SetEase(Ease::Linear);
    };
    tween(fixed).SetUpdate(UpdateMode::Fixed);
    tween(normal);
    AdvanceFrames(3);  // 0.05 s: two physics steps of 0.02 s
    // Only whole physics steps count: 2 * 0.02 / 0.1 = 0.4, with 0.01 s left over, while the
    // per-frame tween has used the full 0.05 s and is at 0.5.
    EXPECT_NEAR(fixed, 0.4f, 1e-5f);
    EXPECT_NEAR(normal, 0.5f, 1e-5f);

    RestartProcess();  // a fresh physics clock, and the tweens above gone
    // Back to 0 because the getters supply the start values; beginning at 0.4 and 0.5 would shift
    // the results expected below.
    fixed = normal = 0;
    engine::Time::SetTimeScale(0.5f);
    tween(fixed).SetUpdate(UpdateMode::Fixed);
    tween(normal);
    tween(unscaled).SetUpdate(UpdateMode::Unscaled);
    AdvanceFrames(6);  // 0.1 s real, 0.05 s scaled
    EXPECT_EQ(unscaled, 1);
    EXPECT_NEAR(normal, 0.5f, 1e-5f);
    EXPECT_NEAR(fixed, 0.4f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensWhileTweensUpdate) {
    Node* node = NewNode("N");
    std::vector<std::string> log;
    // Declared before the callbacks that capture them by reference. The killer is set up while
    // victim is still an empty handle and reads it only when it fires.
    Tween victim, spawned, self;
    int victimUpdates = 0, spawnedUpdates = 0, selfUpdates = 0;
    Tweens::Delay(0.05f).OnComplete([&] {
        log.push_back("killer");
        victim.Kill();
        spawned =
            Tweens::LocalMove(node, {30, 0, 0}, 0.05f).OnUpdate([&] { ++spawnedUpdates; }).OnComplete([&] {
                log.push_back("spawned");
            });
    });
    victim =
        Tweens::Delay(1).OnUpdate([&] { ++victimUpdates; }).OnKill([&] { log.push_back("victim killed"); });
    self = Tweens::Delay(1).OnUpdate([&] {
        // Completing from inside its own update runs this callback once more. By then the count is
        // 3, so the comparison with exactly 2 keeps it from calling Complete again.
        if (++selfUpdates == 2) self.Complete();
    });
    self.OnComplete([&] { log.push_back("self completed"); });
    AdvanceFrames(3);
    EXPECT_EQ(victimUpdates, 2);   // the killer runs first in frame 3
    EXPECT_EQ(spawnedUpdates, 0);  // made during the update: starts with the next
    AdvanceFrames(4);
    // Made in frame 3, the tween plays for 0.05 s in frames 4, 5 and 6; the seventh frame adds no
    // update.
    EXPECT_EQ(spawnedUpdates, 3);
    EXPECT_EQ(node->LocalPosition().x, 30);
    EXPECT_EQ(selfUpdates, 3);  // completing jumps to the end, which is one more update
    EXPECT_FALSE(self.IsActive());
    // self completes in frame 2 and the killer in frame 3. Kill fires the victim's callback from
    // within the killer's own, so its entry follows directly.
    EXPECT_EQ(log, (std::vector<std::string>{"self completed", "killer", "victim killed", "spawned"}));
}

TEST_F(TweenTest, HandlesToRecycledSlotsStayDead) {
    Node* node = NewNode("N");
    Tween old = Tweens::LocalMove(node, {1, 0, 0}, 0.01f);
    AdvanceFrames(2);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Tweens::LocalMove(node, {2, 0, 0}, 1);
    EXPECT_EQ(fresh.Index(), old.Index());  // the slot came back
    // Both handles carry the same index, so a stale one has to be told apart by more than that.
    // Otherwise these two calls would end the new tween or make it endless.
    old.Kill();
    old.SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.Duration(), 1.0f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, PunchAndShakeSwingAroundTheStartAndComeBackToIt) {
    Node* punched = NewNode("Punched");
    Node* shaken = NewNode("Shaken");
    shaken->SetLocalPosition({100, 100, 0});
    Tweens::PunchScale(punched, {0.5f, 0.5f, 0}, 0.5f, 10, 1);
    Tweens::ShakePosition(shaken, 0.5f, 20, 20, 90, true);
    float maxScale = 1, minScale = 1, maxDistance = 0;
    // Both effects last 0.5 s, or 30 frames. Stopping at 29 keeps the samples inside the swing;
    // the two frames after the loop run past the end, where both nodes must sit exactly on their
    // start values.
    for (int i = 0; i < 29; ++i) {
        AdvanceFrames(1);
        maxScale = std::max(maxScale, punched->LocalScale().x);
        minScale = std::min(minScale, punched->LocalScale().x);
        const Vec3 d = shaken->LocalPosition() - Vec3(100, 100, 0);
        maxDistance = std::max(maxDistance, d.Length());
        // Each axis may be off by up to 20, so the farthest point is the corner of that square, 20
        // * 1.414 = 28.3 away.
        EXPECT_LE(d.Length(), 20 * std::sqrt(2.0f) + 1e-3f);
    }
    EXPECT_NEAR(maxScale, 1.5f, 0.02f);
    EXPECT_LT(minScale, 0.9f);  // elasticity 1 swings back past the start
    EXPECT_GT(maxDistance, 8);
    AdvanceFrames(2);
    EXPECT_EQ(punched->LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(shaken->LocalPosition(), Vec3(100, 100, 0));
}

TEST_F(TweenTest, JumpArcsOverEachHopAndLands) {
    Node* node = NewNode("N");
    // Two hops share the one second, so the tops fall at 0.25 s and 0.75 s and the node touches
    // down at 0.5 s. x moves evenly across both.
    Tweens::Jump(node, {100, 0, 0}, 50, 2, 1).SetEase(Ease::Linear);
    Advance(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 25, 1e-2f);
    EXPECT_NEAR(node->LocalPosition().y, 50, 1e-2f);  // top of the first hop
    Advance(0.25);
    EXPECT_NEAR(node->LocalPosition().y, 0, 1e-2f);
    Advance(0.25);
    EXPECT_NEAR(node->LocalPosition().y, 50, 1e-2f);
    Advance(0.3);
    EXPECT_EQ(node->LocalPosition(), Vec3(100, 0, 0));
}

TEST_F(TweenTest, BlendableScalesOnOneNodeAddUp) {
    Node* node = NewNode("N");
    // Each blendable tween adds its own change to the scale instead of writing an absolute value.
    // On x that is 1 + 1 + 0.25 = 2.25; the yoyo goes out by 0.5 and back, leaving nothing, and y
    // sums the same way.
    Tweens::BlendableScaleBy(node, {1, 1, 0}, 0.3f);
    Tweens::BlendableScaleBy(node, {0.5f, -0.25f, 0}, 0.2f).SetLoops(2, LoopType::Yoyo);
    Advance(0.1);
    // Begins while the other two are under way. An end value fixed from the scale at this moment
    // would wipe out the changes they still have to make.
    Tweens::BlendableScaleBy(node, {0.25f, 0.25f, 0}, 0.1f);
    Advance(0.5);
    EXPECT_NEAR(node->LocalScale().x, 2.25f, 1e-5f);
    EXPECT_NEAR(node->LocalScale().y, 2.25f, 1e-5f);
    EXPECT_EQ(node->LocalScale().z, 1);
}

TEST_F(TweenTest, WorldAnchoredRotationColourAlphaAndIntTweensReachTheirTargets) {
    Node* parent = NewNode("Parent");
    parent->SetLocalPosition({50, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    Node* child = parent->AddChild("Child");
    Node* anchored = NewNode("Anchored");
    Color color{1, 0, 0, 1}, faded{0.2f, 0.4f, 0.6f, 1};
    std::vector<int> ints;
    // The target is a world position. Under a parent at (50, 50) with scale 2 it means a local
    // position of ((10 - 50) / 2, (20 - 50) / 2) = (-20, -15).
    Tweens::Move(child, {10, 20, 0}, 0.2f);
    Tweens::AnchorMove(anchored, {-30, 40}, 0.2f);
    Tweens::Rotate(anchored, -45, 0.2f);
    Tweens::ColorTo([&] { return color; }, [&](Color c) { color = c; }, {0, 1, 0, 0.5f}, 0.2f);
    // Alpha is the one channel this may change. Writing back a colour remembered from the start
    // would restore the red of 0.2.
    Tweens::AlphaTo([&] { return faded; }, [&](Color c) { faded = c; }, 0, 0.2f);
    Tweens::Int([] { return 3; }, [&](int v) { ints.push_back(v); }, 13, 0.2f);
    AdvanceFrames(6);
    faded.r = 0.9f;  // someone else changes the colour: the alpha tween keeps it
    Advance(0.2);
    EXPECT_NEAR(child->WorldPosition().x, 10, 1e-3f);
    EXPECT_NEAR(child->WorldPosition().y, 20, 1e-3f);
    EXPECT_EQ(anchored->AnchoredPosition(), engine::Vec2(-30, 40));
    EXPECT_EQ(anchored->LocalRotation(), -45);
    EXPECT_EQ(color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(faded, Color(0.9f, 0.4f, 0.6f, 0));
    // Ends the test on an empty list, since front and back below need an element.
    ASSERT_FALSE(ints.empty());
    EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
    EXPECT_GE(ints.front(), 3);
    EXPECT_EQ(ints.back(), 13);
}

TEST_F(TweenTest, SequenceEntriesCannotBeDrivenOrChangedOnTheirOwn) {
    Node* node = NewNode("N");
    Tween entry = Tweens::LocalMove(node, {10, 0, 0}, 0.1f);
    engine::Sequence seq = Tweens::NewSequence();
    seq.AppendInterval(0.3f).Append(entry);
    // Once appended, the entry belongs to the sequence, and these two calls have no effect. Were
    // the five loops to take hold, the sequence would last 0.3 + 5 * 0.1 = 0.8 s and still be
    // active at the final check, 0.5 s in.
    entry.SetLoops(5);
    entry.Kill();
    EXPECT_TRUE(entry.IsActive());
    AdvanceFrames(12);  // 0.2 s: still in the interval, so the entry has not moved
    EXPECT_EQ(node->LocalPosition().x, 0);
    Tween late = Tweens::Delay(1);
    seq.Append(late);  // refused: the sequence is playing
    EXPECT_TRUE(LogContains("before it plays"));
    Advance(0.3);
    EXPECT_EQ(node->LocalPosition().x, 10);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(late.IsActive());
}

TEST(InlineFunctionTest, CopiesOwnTheirCapturesAndReleaseThem) {
    auto shared = std::make_shared<int>(7);
    {
        engine::InlineFunction<int()> f = [shared] { return *shared; };
        engine::InlineFunction<int()> g = f;
        engine::InlineFunction<int()> h = std::move(f);
        // Three owners: the local pointer, the copy g, and h. The move hands over f's capture,
        // leaving f empty and without a reference.
        EXPECT_EQ(shared.use_count(), 3);
        EXPECT_FALSE(f);
        EXPECT_EQ(g() + h(), 14);
        g = nullptr;
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
    // An empty std::function has to become an empty InlineFunction, not a full one around a call
    // that would throw. Calling it yields a default value, here 0.
    engine::InlineFunction<int()> empty = std::function<int()>();
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty(), 0);
}

}  // namespace
