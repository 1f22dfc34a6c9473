/*
 * Checks that a tween sequence gives the same result however time is cut into frames. A table of
 * cases builds sequences over two nodes, a float and a callback log; each case is played in a
 * fresh engine, once as a single long frame and once as many short ones, and the end states and
 * logs are compared. Further tests pin exact callback orders and values for joins, yoyo loops and
 * restart loops. Callbacks hold pointers into the world they log to, so that world has to outlive
 * its tweens.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Sequence;
using engine::Tweens;
using engine::Vec3;

namespace {

// What a sequence case may touch: two nodes, a float and a log of callbacks.
struct World {
    Node* a = nullptr;
    Node* b = nullptr;
    float value = 0;
    std::vector<std::string> log;
    // Kept here so that a callback can reach its own sequence, as the killing case does, and so
    // the runner can ask whether it is still active.
    Sequence seq;

    // The callback holds this world's address and the bare text pointer, so the world must not be
    // moved or copied while tweens are live, and the text must last as long; string literals do.
    engine::TweenCallback Mark(const char* what) {
        return [this, what] { log.emplace_back(what); };
    }
};

// The builder is called once for each run and must create its tweens anew, storing the outer
// sequence in the world so that its activity can be reported.
struct SequenceCase {
    const char* name;
    std::function<void(World&)> build;
};

// The table is built on first use and holds only builders, so no tween is made until a case is
// run. One test picks a case by index, so inserting entries near the front affects it.
const std::vector<SequenceCase>& Cases() {
    static const std::vector<SequenceCase> cases = {
        {"appends",
         [](World& w) {
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::LocalMove(w.a, {100, 0, 0}, 0.2f).OnComplete(w.Mark("x")))
                 .Append(Tweens::LocalMove(w.a, {100, 50, 0}, 0.15f).OnComplete(w.Mark("y")))
                 .Append(Tweens::Scale(w.b, 2.0f, 0.1f).OnComplete(w.Mark("scale")))
                 .OnComplete(w.Mark("done"));
         }},
        {"joins complete in time order",
         [](World& w) {
             // The joined tweens start together with the first move, so they end at 0.1, 0.2 and
             // 0.3 seconds, in reverse of their nearness to it. The last move follows at 0.3 and
             // ends at 0.5.
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::LocalMove(w.a, {300, 0, 0}, 0.3f).OnComplete(w.Mark("move")))
                 .Join(Tweens::Scale(w.a, 3.0f, 0.1f).OnComplete(w.Mark("scale")))
                 .Join(Tweens::Rotate(w.a, 90, 0.2f).OnComplete(w.Mark("rotate")))
                 .Append(Tweens::LocalMove(w.b, {0, 40, 0}, 0.2f).OnComplete(w.Mark("b")))
                 .OnComplete(w.Mark("done"));
         }},
        {"intervals and callbacks",
         [](World& w) {
             // The callback inserted at 0.05 is added last but falls inside the first interval,
             // ahead of the one at 0.1. The float then ends at 0.3 and the closing callback comes
             // at 0.35.
             w.seq = Tweens::NewSequence();
             w.seq.AppendCallback(w.Mark("start"))
                 .AppendInterval(0.1f)
                 .AppendCallback(w.Mark("after interval"))
                 .Append(Tweens::Float([&w] { return w.value; }, [&w](float v) { w.value = v; }, 10, 0.2f)
                             .SetEase(Ease::Linear)
                             .OnComplete(w.Mark("value")))
                 .AppendInterval(0.05f)
                 .AppendCallback(w.Mark("end"))
                 .InsertCallback(0.05f, w.Mark("inserted at 0.05"))
                 .OnComplete(w.Mark("done"));
         }},
        {"nested sequence interleaves with its siblings",
         [](World& w) {
             // The inner sequence starts at 0.05 on the outer timeline, as do the two joined
             // tweens. Ends therefore interleave: outer move at 0.10, inner move 1 at 0.15, outer
             // scale at 0.20, inner move 2 at 0.35. Playing the inner sequence through before its
             // siblings would log the wrong order.
             Sequence inner = Tweens::NewSequence();
             inner.Append(Tweens::LocalMove(w.b, {10, 0, 0}, 0.1f).OnComplete(w.Mark("inner move 1")))
                 .AppendCallback(w.Mark("inner callback"))
                 .Append(Tweens::LocalMove(w.b, {10, 10, 0}, 0.2f).OnComplete(w.Mark("inner move 2")))
                 .OnComplete(w.Mark("inner done"));
             w.seq = Tweens::NewSequence();
             w.seq.AppendInterval(0.05f)
                 .Append(inner)
                 .Join(Tweens::Scale(w.a, 2.0f, 0.15f).OnComplete(w.Mark("outer scale")))
                 .Join(Tweens::LocalMove(w.a, {0, 5, 0}, 0.05f).OnComplete(w.Mark("outer move")))
                 .OnComplete(w.Mark("done"));
         }},
        {"insert places entries anywhere",
         [](World& w) {
             // Entries are added out of time order. The rotation ends at 0.2, the scale at 0.4 and
             // the long move at 0.45; the appended move goes after the latest end, not after the
             // last entry added, and finishes at 0.55.
             w.seq = Tweens::NewSequence();
             w.seq.Insert(0.3f, Tweens::Scale(w.a, 0.5f, 0.1f).OnComplete(w.Mark("late scale")))
                 .Insert(0.0f, Tweens::LocalMove(w.b, {50, 0, 0}, 0.45f).OnComplete(w.Mark("long move")))
                 .Insert(0.1f, Tweens::Rotate(w.a, 45, 0.1f).OnComplete(w.Mark("rotate")))
                 .Append(Tweens::LocalMove(w.a, {7, 7, 0}, 0.1f).OnComplete(w.Mark("append after")))
                 .OnComplete(w.Mark("done"));
         }},
        {"restart loops of a sequence",
         [](World& w) {
             // One pass lasts 0.15 seconds, three take 0.45. The first callback sits at time zero,
             // so at each loop boundary its order against the step callback is compared too.
             w.seq = Tweens::NewSequence();
             w.seq.AppendCallback(w.Mark("loop begins"))
                 .Append(Tweens::LocalMove(w.a, {20, 0, 0}, 0.1f).SetEase(Ease::Linear))
                 .AppendCallback(w.Mark("half"))
                 .Append(Tweens::Scale(w.a, 2.0f, 0.05f))
                 .SetLoops(3)
                 .OnStepComplete(w.Mark("step"))
                 .OnComplete(w.Mark("done"));
         }},
        {"yoyo loops of a sequence and of an entry",
         [](World& w) {
             // The entry's own two loops fill 0.2 seconds of a pass and the rotation 0.1, then the
             // outer yoyo plays that pass backwards, reversing an entry that already reverses
             // itself.
             w.seq = Tweens::NewSequence();
             w.seq
                 .Append(Tweens::LocalMove(w.a, {30, 0, 0}, 0.1f)
                             .SetLoops(2, LoopType::Yoyo)
                             .OnStepComplete(w.Mark("entry step")))
                 .AppendCallback(w.Mark("middle"))
                 .Append(Tweens::Rotate(w.b, 60, 0.1f))
                 .SetLoops(2, LoopType::Yoyo)
                 .OnStepComplete(w.Mark("step"))
                 .OnComplete(w.Mark("done"));
         }},
        {"incremental entry loops and delays",
         [](World& w) {
             // The delayed scale starts at 0.15, halfway through the move's second loop, and ends
             // at 0.25, before the third loop ends at 0.3.
             w.seq = Tweens::NewSequence();
             w.seq
                 .Append(Tweens::LocalMove(w.a, {10, 0, 0}, 0.1f)
                             .SetEase(Ease::Linear)
                             .SetLoops(3, LoopType::Incremental)
                             .OnStepComplete(w.Mark("increment")))
                 .Join(Tweens::Scale(w.b, 3.0f, 0.1f).SetDelay(0.15f).OnStart(w.Mark("delayed start")))
                 .OnComplete(w.Mark("done"));
         }},
        {"start values are read when the sequence reaches an entry",
         [](World& w) {
             // At 0.1 the callback shifts the node to y 500 just as the next move starts. That
             // move runs from the given point back to the position it finds, so reading the
             // position when the sequence is built would miss the shift.
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::LocalMove(w.a, {100, 0, 0}, 0.1f))
                 .InsertCallback(0.1f,
                                 [&w] {
                                     w.a->SetLocalPosition({100, 500, 0});
                                 })
                 .Insert(0.1f, Tweens::LocalMove(w.a, {0, 0, 0}, 0.2f).From().OnStart(w.Mark("from starts")))
                 .Append(Tweens::LocalMove(w.b, {0, 0, 0}, 0.1f).From().SetRelative().OnComplete(w.Mark("b")))
                 .OnComplete(w.Mark("done"));
         }},
        {"eased sequence",
         [](World& w) {
             // The ease bends the time of the whole sequence. InQuad squares progress, so the
             // callback at 0.1 of 0.4, a quarter of the way, is due at half the real duration, 0.2
             // seconds.
             w.seq = Tweens::NewSequence();
             w.seq.AppendInterval(0.1f)
                 .AppendCallback(w.Mark("after 0.1 of 0.4"))
                 .Append(Tweens::LocalMove(w.a, {40, 0, 0}, 0.2f).OnComplete(w.Mark("move")))
                 .AppendCallback(w.Mark("at 0.3 of 0.4"))
                 .Append(Tweens::Scale(w.b, 4.0f, 0.1f))
                 .SetEase(Ease::InQuad)
                 .OnComplete(w.Mark("done"));
         }},
        {"nested sequence in a yoyo sequence",
         [](World& w) {
             // The backward pass has to enter the inner sequence from its end, undoing the scale
             // before the move and meeting the inner callbacks in reverse.
             Sequence inner = Tweens::NewSequence();
             inner.Append(Tweens::LocalMove(w.b, {0, 30, 0}, 0.1f).SetEase(Ease::InCubic))
                 .AppendCallback(w.Mark("inner"))
                 .Append(Tweens::Scale(w.b, 0.5f, 0.05f))
                 .AppendCallback(w.Mark("inner end"));
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::Rotate(w.a, 30, 0.05f))
                 .Append(inner)
                 .AppendInterval(0.02f)
                 .SetLoops(2, LoopType::Yoyo)
                 .OnStepComplete(w.Mark("step"))
                 .OnComplete(w.Mark("done"));
         }},
        {"longer than the frames: stops midway",
         [](World& w) {
             // The sequence needs 0.9 seconds but gets 0.6, so it stays active and never logs its
             // completion. The second move is then a quarter through; InOutCubic gives 4 * 0.25^3
             // = 0.0625, leaving the node near 93.75 on x and y.
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::LocalMove(w.a, {100, 100, 0}, 0.5f).OnComplete(w.Mark("first")))
                 .AppendCallback(w.Mark("between"))
                 .Append(Tweens::LocalMove(w.a, {0, 0, 0}, 0.4f).SetEase(Ease::InOutCubic))
                 .Join(Tweens::Scale(w.b, 5.0f, 0.3f))
                 .OnComplete(w.Mark("done"));
         }},
        {"callbacks that kill the sequence",
         [](World& w) {
             // The kill comes from inside the sequence's own advance. In the single long frame 0.5
             // seconds are still left to play at that point, and they must be dropped: the second
             // move may not start.
             w.seq = Tweens::NewSequence();
             w.seq.Append(Tweens::LocalMove(w.a, {10, 0, 0}, 0.1f))
                 .AppendCallback([&w] {
                     w.log.emplace_back("kill");
                     w.seq.Kill();
                 })
                 .Append(Tweens::LocalMove(w.a, {99, 99, 0}, 0.1f).OnStart(w.Mark("never")))
                 .OnKill(w.Mark("killed"))
                 .OnComplete(w.Mark("never completes"));
         }},
    };
    return cases;
}

// Holds copies, so it stays valid after the engine is restarted and the world is gone.
struct Outcome {
    Vec3 aPos, aScale, bPos, bScale;
    float aRot = 0, bRot = 0, value = 0;
    std::vector<std::string> log;
    bool active = false;
};

class TweenSequenceTest : public TweenFixture {
protected:
    // Builds the case in a fresh world, runs `frames` frames of `delta`, and reports.
    Outcome Run(const SequenceCase& c, int frames, float delta) {
        RestartProcess();
        World w;
        w.a = NewNode("A");
        w.b = NewNode("B");
        // Off the origin, so that a move to {10, 0, 0} changes y as well as x.
        w.b->SetLocalPosition({5, 5, 0});
        c.build(w);
        for (int i = 0; i < frames; ++i) Tick(delta);
        // Everything is read before the restart below, while the nodes and the sequence still
        // exist.
        Outcome o{w.a->LocalPosition(),
                  w.a->LocalScale(),
                  w.b->LocalPosition(),
                  w.b->LocalScale(),
                  w.a->LocalRotation(),
                  w.b->LocalRotation(),
                  w.value,
                  w.log,
                  w.seq.IsActive()};
        RestartProcess();  // no tween outlives the world its callbacks point into
        return o;
    }
};

// The tolerance allows for rounding, which differs between one time step and 36 small ones.
void ExpectNear(Vec3 one, Vec3 other, const char* what) {
    EXPECT_NEAR(one.x, other.x, 1e-3f) << what;
    EXPECT_NEAR(one.y, other.y, 1e-3f) << what;
    EXPECT_NEAR(one.z, other.z, 1e-3f) << what;
}

TEST_F(TweenSequenceTest, OneLongFrameLandsWhereShortFramesDo) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Both runs cover 0.6 seconds, as 36 frames of 1/60 add up to the one long frame.
        Outcome once = Run(c, 1, 0.6f);
        Outcome frames = Run(c, 36, 1.0f / 60.0f);
        // Two empty logs would compare equal and prove nothing.
        EXPECT_FALSE(once.log.empty());
        EXPECT_EQ(once.log, frames.log);
        EXPECT_EQ(once.active, frames.active);
        ExpectNear(once.aPos, frames.aPos, "a position");
        ExpectNear(once.aScale, frames.aScale, "a scale");
        ExpectNear(once.bPos, frames.bPos, "b position");
        ExpectNear(once.bScale, frames.bScale, "b scale");
        EXPECT_NEAR(once.aRot, frames.aRot, 1e-3f);
        EXPECT_NEAR(once.bRot, frames.bRot, 1e-3f);
        EXPECT_NEAR(once.value, frames.value, 1e-3f);
    }
}

TEST_F(TweenSequenceTest, EventsFollowTheirTimesNotTheOrderTheyWereAdded) {
    const auto& joins = Cases()[1];
    // Guards the index above: if the table is reordered, this stops the test before it checks
    // another case's log.
    ASSERT_STREQ(joins.name, "joins complete in time order");
    EXPECT_EQ(Run(joins, 1, 0.6f).log, (std::vector<std::string>{"scale", "rotate", "move", "b", "done"}));
}

TEST_F(TweenSequenceTest, YoyoFiresEachCallbackOnceEachWayAndOnceAtTheTurn) {
    World w;
    Node* node = NewNode("N");
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::LocalMove(node, {10, 0, 0}, 0.05f)).AppendCallback(w.Mark("inner end"));
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback(w.Mark("start"))
        .Append(inner)
        .AppendInterval(0.05f)
        .AppendCallback(w.Mark("end"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(w.Mark("done"));
    // One pass lasts 0.1 seconds, so both end at 0.2 and 20 frames are more than enough. The
    // callback at 0.05 is crossed in each direction, while the one at 0.1 lies on the turn and
    // fires once.
    AdvanceFrames(20);
    EXPECT_EQ(w.log, (std::vector<std::string>{"start", "inner end", "end", "inner end", "start", "done"}));
    EXPECT_EQ(node->LocalPosition().x, 0);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindEntriesToTheirStartValues) {
    Node* node = NewNode("N");
    node->SetLocalPosition({1, 0, 0});
    std::vector<float> starts;
    Sequence seq = Tweens::NewSequence();
    seq.AppendCallback([&] { starts.push_back(node->LocalPosition().x); })
        .Append(Tweens::LocalMove(node, {5, 0, 0}, 0.1f))
        .Append(Tweens::LocalMove(node, {9, 0, 0}, 0.1f))
        .SetLoops(3);
    // A pass lasts 0.2 seconds, so this lands 0.05 into the second one, halfway through the move
    // from 1 to 5. The default ease has covered 0.75 of the way there, giving x = 4.
    Tick(0.25f);  // into the second loop
    EXPECT_NEAR(node->LocalPosition().x, 1 + 4 * 0.75f, 1e-4f);
    // One frame crosses the end of the second loop and the whole third. The recorded starts show
    // that x was back at 1 before each loop's first callback ran.
    Tick(1);
    EXPECT_EQ(starts, (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(node->LocalPosition().x, 9);
}

}  // namespace
