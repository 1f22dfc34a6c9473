/*
 * Plays ready-made tween recipes on nodes under the runtime root and checks where they stand at
 * chosen frames. A recipe sets its starting pose when it is called, so the tests look at the node
 * before any time passes, then advance simulated time at 60 frames a second and look again. The
 * tween list is shared by the whole process, so the fixture empties it around every test.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/MBezier.h"
#include "foundation/TweenCurveExtend.h"
#include "foundation/TweenMgr.h"
#include "tests/support/GameTest.h"

using engine::CanvasGroup;
using engine::Node;
using engine::Runtime;
using engine::Tweens;
using engine::Vec3;

namespace {

class TweenMgrTest : public GameTest {
protected:
    // The base fixture comes up first and goes down last, with the tween list cleared in between.
    // Tests that expect an active count of 0 depend on no tween being left over from an earlier
    // one.
    void SetUp() override {
        GameTest::SetUp();
        Tweens::ResetForTests();
    }
    void TearDown() override {
        Tweens::ResetForTests();
        GameTest::TearDown();
    }
    static Node* NewNode(const char* name) { return Runtime::Instance().Root()->AddChild(name); }
};

// The given 0.3 s is not the whole running time: the sequence is still active before frame 36 and
// finished after it, so it takes about 0.6 s. The start scale is applied at once to x and y, while
// z stays 1.
TEST_F(TweenMgrTest, ScaleMinToMaxOvershootsDipsAndSettlesAtMaxAfterItsTime) {
    Node* tf = NewNode("Panel");
    engine::Sequence seq = TweenMgr::ScaleMinToMax(tf, 0, 1, 0.3f);
    EXPECT_EQ(tf->LocalScale(), Vec3(0, 0, 1));
    std::vector<float> samples;
    for (int frame = 0; frame < 36; ++frame) {
        EXPECT_TRUE(seq.IsActive()) << frame;
        AdvanceFrames(1);
        samples.push_back(tf->LocalScale().x);
    }
    const auto peak = std::max_element(samples.begin(), samples.end());
    EXPECT_FLOAT_EQ(*peak, 1.1f);
    // The search starts at the peak because the scale grows from 0; over all samples the minimum
    // would be an early growing frame, not the dip to 0.95.
    const float dip = *std::min_element(peak, samples.end());
    EXPECT_FLOAT_EQ(dip, 0.95f);
    EXPECT_EQ(tf->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenMgrTest, ScaleMaxToMinPopsThenShrinksToMinAfterItsTime) {
    Node* tf = NewNode("Panel");
    engine::Sequence seq = TweenMgr::ScaleMaxToMin(tf, 1, 0, 0.3f);
    float peak = 0;
    // 26 frames are about 0.43 s, one frame short of the end. The next frame makes 0.45 s, one and
    // a half times the 0.3 s passed in, and there the scale must be exactly 0.
    for (int frame = 0; frame < 26; ++frame) {
        AdvanceFrames(1);
        peak = std::max(peak, tf->LocalScale().x);
    }
    EXPECT_TRUE(seq.IsActive());
    EXPECT_GT(tf->LocalScale().x, 0);
    Advance(1.0 / 60);
    EXPECT_FLOAT_EQ(peak, 1.1f);
    EXPECT_EQ(tf->LocalScale().x, 0);
    EXPECT_FALSE(seq.IsActive());
}

// Both number types go through the same call, one counting up and one down. The start value is not
// reported: the first whole number is already above 100. The last one must hit the target exactly,
// with no rounding left over.
TEST_F(TweenMgrTest, NumberToCountsInWholeRisingNumbersEndingOnTheLast) {
    std::vector<int> ints;
    std::vector<float> floats;
    TweenMgr::NumberTo(0.2f, 100, 150, [&](int v) { ints.push_back(v); });
    TweenMgr::NumberTo(0.2f, 1.5f, -2.0f, [&](float v) { floats.push_back(v); });
    Advance(0.5);
    ASSERT_EQ(ints.size(), 12u);  // once per update for 0.2 s
    EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
    EXPECT_GT(ints.front(), 100);
    EXPECT_EQ(ints.back(), 150);
    // Reverse iterators turn the check round: sorted from back to front means the values never
    // rise on the way from 1.5 to -2.
    EXPECT_TRUE(std::is_sorted(floats.rbegin(), floats.rend()));
    EXPECT_EQ(floats.back(), -2.0f);
}

TEST_F(TweenMgrTest, DelayCallRunsOnceOnTimeAndNeverOnceKilled) {
    int called = 0, killed = 0;
    TweenMgr::DelayCall(0.25f, [&] { ++called; });
    engine::Tween cancelled = TweenMgr::DelayCall(0.25f, [&] { ++killed; });
    // 14 frames are about 0.233 s, the last frame before the calls are due. Killing the second one
    // here shows that a kill just ahead of time still holds it back.
    AdvanceFrames(14);
    EXPECT_EQ(called, 0);
    cancelled.Kill();
    AdvanceFrames(1);  // 0.25 s
    EXPECT_EQ(called, 1);
    Advance(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(killed, 0);
}

// The callback belongs to a copy, not to the flight as a whole, so a count of 0 means no nodes, no
// tweens and no call even after 2 s.
TEST_F(TweenMgrTest, BezierFlyerWithNoCopiesDoesNothing) {
    Node* cell = NewNode("Cell");
    cell->SetActive(false);
    int callbacks = 0;
    const size_t before = Runtime::Instance().Root()->ChildCount();
    TweenMgr::BezierFlyer(cell, {0, 0, 0}, {50, 100, 0}, {100, 0, 0}, 0, {-10, 10}, {-10, 10}, 0.2f,
                          [&] { ++callbacks; });
    EXPECT_EQ(Runtime::Instance().Root()->ChildCount(), before);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Advance(2);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenMgrTest, BezierFlyerFliesEachCopyAlongItsCurveAndCallsBackOncePerCopy) {
    Node* cell = NewNode("Cell");
    cell->SetActive(false);
    Node* top = NewNode("Top");
    // The copies are added under this node, so its child count tells how many are still in flight.
    TweenMgr::SetTopRoot(top);
    const Vec3 p1{0, 0, 0}, p2{50, 200, 0}, p3{100, 0, 0};
    int callbacks = 0;
    TweenMgr::BezierFlyerH(cell, p1, p2, p3, 3, {-20, 20}, 0.5f, [&] { ++callbacks; });
    ASSERT_EQ(top->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(top->Child(i)->ActiveSelf());  // hidden until its turn
        EXPECT_EQ(top->Child(i)->LocalPosition(), p1);
    }
    // After 0.2 s all three copies have been switched on, yet none has ended its 0.5 s flight, so
    // positions can be checked before any callback.
    AdvanceFrames(12);
    ASSERT_EQ(top->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Node* copy = top->Child(i);
        EXPECT_TRUE(copy->ActiveSelf());
        // On the way up the arch: right of the start and above the straight line.
        EXPECT_GT(copy->LocalPosition().x, 0);
        EXPECT_GT(copy->LocalPosition().y, 0);
    }
    EXPECT_EQ(callbacks, 0);
    Advance(1.5);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(top->ChildCount(), 0u);
    // The template was inactive from the start and stays so; the copies are switched on by
    // themselves.
    EXPECT_FALSE(cell->ActiveSelf());
}

TEST_F(TweenMgrTest, DOLocalBezierFollowsTheCurveAndItsListFormThePoints) {
    Node* curved = NewNode("Curved");
    Node* listed = NewNode("Listed");
    const Vec3 p1{0, 0, 0}, p2{0, 100, 0}, p3{100, 100, 0};
    // Linear easing makes half the time equal half the curve: 6 of 12 frames give t = 0.5, which
    // is (25, 75) for these points. Another ease would break the comparison with GetPoint.
    TweenCurveExtend::DOLocalBezier(curved, 0.2f, p1, p2, p3).SetEase(engine::Ease::Linear);
    auto points = MBezier::Creator(p1, p2, p3, 4);
    TweenCurveExtend::DOLocalBezier(listed, 0.2f, points).SetEase(engine::Ease::Linear);
    MBezier::Creator({9, 9, 0}, {9, 9, 0}, {9, 9, 0}, 4);  // the shared buffer changes: the tween kept a copy
    AdvanceFrames(6);
    const Vec3 half = MBezier::GetPoint(0.5f, p1, p2, p3);
    EXPECT_NEAR(curved->LocalPosition().x, half.x, 1e-3f);
    EXPECT_NEAR(curved->LocalPosition().y, half.y, 1e-3f);
    EXPECT_NEAR(listed->LocalPosition().x, half.x, 1e-3f);  // point 2 of 4 is the curve at 0.5
    EXPECT_NEAR(listed->LocalPosition().y, half.y, 1e-3f);
    Advance(0.2);
    EXPECT_EQ(curved->LocalPosition(), p3);
    EXPECT_EQ(listed->LocalPosition(), p3);
}

TEST_F(TweenMgrTest, DialogInDropsAndFadesInThenTakesInputDialogOutLeaves) {
    Node* tf = NewNode("Dialog");
    tf->SetLocalPosition({30, 0, 0});
    const Vec3 orign{0, 100, 0};
    // The dialog keeps its own x of 30 and takes y from the second argument: it starts 200 above
    // the resting height of 100, drops to 90 within 0.2 s and settles at 100 in the last 0.1 s.
    // Input stays off until the sequence ends.
    engine::Sequence in = TweenMgr::DialogIn(tf, orign);
    auto* group = tf->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(tf->LocalPosition(), Vec3(30, 300, 0));
    EXPECT_EQ(group->alpha, 0);
    Advance(0.2);
    // The frame ends a hair past 0.2 s, so the final settle has just begun.
    EXPECT_NEAR(tf->LocalPosition().y, 90, 1e-3f);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable);
    Advance(0.1);
    EXPECT_EQ(tf->LocalPosition(), Vec3(30, 100, 0));
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(in.IsActive());

    // Leaving runs the stages the other way round: 0.1 s down to 90, then 0.2 s up to 300 while
    // the group fades out. Input is off during the move and on again at the end, although alpha is
    // then 0.
    engine::Sequence out = TweenMgr::DialogOut(tf, orign);
    EXPECT_EQ(tf->GetComponent<CanvasGroup>(), group);  // the group is reused
    EXPECT_FALSE(group->interactable);
    Advance(0.1);
    EXPECT_NEAR(tf->LocalPosition().y, 90, 1e-3f);
    Advance(0.2);
    EXPECT_EQ(tf->LocalPosition(), Vec3(30, 300, 0));
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(out.IsActive());
}

TEST_F(TweenMgrTest, DialogWhosePanelIsDestroyedStopsQuietly) {
    Node* tf = NewNode("Dialog");
    int completed = 0;
    TweenMgr::DialogIn(tf, {0, 0, 0}).OnComplete([&] { ++completed; });
    // Three frames are 0.05 s into a 0.3 s entrance, so the node dies while its tweens are
    // running. They must leave the list without reporting completion.
    AdvanceFrames(3);
    Node::Destroy(tf);
    Advance(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenMgrTest, FadeMovesChainIntoOneSequenceAndFromComesBackToItsPlace) {
    Node* in = NewNode("In");
    Node* out = NewNode("Out");
    in->SetLocalPosition({10, 10, 0});
    // With b_from set, the offset says where the move comes from: the node starts at y = -40 and
    // ends at its own y of 10.
    engine::Sequence seq = TweenMgr::FadeInMoveBy(in, {0, -50, 0}, 0.2f, /*b_from=*/true);
    // Passing a sequence appends to it and returns the same one, so the two 0.2 s fades run one
    // after the other for 0.4 s. The second node keeps its alpha of 1 until its turn.
    EXPECT_EQ(TweenMgr::FadeOutMoveTo(out, {200, 10, 0}, 0.2f, false, seq), seq);
    auto* inGroup = in->GetComponent<CanvasGroup>();
    auto* outGroup = out->GetComponent<CanvasGroup>();
    ASSERT_TRUE(inGroup && outGroup);
    EXPECT_EQ(inGroup->alpha, 0);
    EXPECT_EQ(outGroup->alpha, 1);
    EXPECT_EQ(seq.Duration(), 0.4f);
    AdvanceFrames(1);
    EXPECT_LT(in->LocalPosition().y, 10);  // coming from 50 below
    AdvanceFrames(11);                     // 0.2 s
    EXPECT_EQ(in->LocalPosition(), Vec3(10, 10, 0));
    EXPECT_EQ(inGroup->alpha, 1);
    EXPECT_NEAR(out->LocalPosition().x, 0, 1e-3f);  // its turn has only just come
    EXPECT_NEAR(outGroup->alpha, 1, 1e-4f);
    Advance(0.2);
    EXPECT_EQ(out->LocalPosition(), Vec3(200, 10, 0));
    EXPECT_EQ(outGroup->alpha, 0);
    EXPECT_FALSE(seq.IsActive());
}

// The two calls run opposite ways over the same stretch: MoveByOff goes from (5, 45) to (5, 5),
// MoveToOff from (5, 5) to (5, 45). Both put the node at its start at once, wherever it was
// before.
TEST_F(TweenMgrTest, MoveOffsetsStartInPlaceAndCallBackAtTheEnd) {
    Node* by = NewNode("By");
    Node* to = NewNode("To");
    const Vec3 orign{5, 5, 0}, off{0, 40, 0};
    int calls = 0;
    TweenMgr::MoveByOff(by, orign, off, 0.2f, [&] { ++calls; });
    TweenMgr::MoveToOff(to, orign, off, 0.2f, [&] { ++calls; });
    EXPECT_EQ(by->LocalPosition(), orign + off);
    EXPECT_EQ(to->LocalPosition(), orign);
    Advance(0.3);
    EXPECT_EQ(by->LocalPosition(), orign);
    EXPECT_EQ(to->LocalPosition(), orign + off);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenMgrTest, FadeToSetsTheStartAndKillByTargetStopsRecipes) {
    Node* tf = NewNode("Panel");
    auto* host = tf->AddComponent<CanvasGroup>();
    engine::Tween fade = TweenMgr::FadeTo(host, 0.2f, 0.8f, 0.2f);
    EXPECT_EQ(host->alpha, 0.2f);
    Advance(0.3);
    EXPECT_EQ(host->alpha, 0.8f);
    EXPECT_FALSE(fade.IsActive());

    engine::Sequence pop = TweenMgr::ScaleMinToMax(tf, 0, 1, 0.3f);
    AdvanceFrames(2);
    // The sequence counts as one however many stages it has, and it is found through the node it
    // scales. The finished fade no longer counts.
    EXPECT_EQ(Tweens::KillByTarget(tf), 1);
    EXPECT_FALSE(pop.IsActive());
    EXPECT_EQ(TweenMgr::SetVec3(1, 2, 3), Vec3(1, 2, 3));
    EXPECT_EQ(TweenMgr::vTempVec3(), Vec3(1, 2, 3));
}

}  // namespace
