/*
 * Pins down the frames on which a SkeletonAnimation reports start, complete and end. The fixture
 * loads one skeleton and gives the component handlers that append the kind, the animation name and
 * the frame count to a shared log; a table row then queues animations at frame 0, runs some frames
 * and compares the whole log. The tests after the table cover entry handlers, changes made inside
 * a handler, skins, unknown names, starting animations and copies. The handlers must be in place
 * before the first SetAnimation, because start is reported during that call.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::SkeletonAnimation;
using engine::TrackEntry;

namespace {

// Skeletons/star: appear 0.5 s, idle 1 s, win 1.2 s. SetAnimation runs between frames, and
// frame k has advanced the track by k/60 s.
class AnimSkeletonTest : public EngineTest {
protected:
    // The base set-up comes first because the node is added to the root of the runtime. A failed
    // Load is a fatal failure, which makes the test framework skip the test body, so no test runs
    // on a skeleton without data.
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Runtime::Instance().Root()->AddChild("Star");
        skeleton = node->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(skeleton->Load("Skeletons/star"));
        // Builds one handler per kind. The inner lambda keeps the pointer to the string literal,
        // which lives as long as the program, and reads the frame count when the callback fires,
        // so an event caused by SetAnimation between frames carries the frame that has just ended.
        auto note = [this](const char* kind) {
            return [this, kind](TrackEntry& e) {
                log.push_back(std::string(kind) + ":" + e.AnimationName() + "@" +
                              std::to_string(engine::Time::FrameCount()));
            };
        };
        skeleton->onStart = note("start");
        skeleton->onComplete = note("complete");
        skeleton->onEnd = note("end");
    }
    engine::Node* node = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> log;
};

// One row of the table. The events are the full expected log in order, so an extra callback, a
// missing one or two swapped on the same frame fails the row.
struct Scenario {
    const char* name;
    std::function<void(SkeletonAnimation&)> setup;
    // Chosen to run past the last expected event, so that a late or repeated callback would still
    // be caught. The looping row runs 200 frames: past the third cycle at 180, short of the fourth
    // at 240.
    int frames;
    std::vector<std::string> events;
    // The test framework finds this by argument lookup and prints the row's name on failure
    // instead of its raw bytes.
    friend void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }
};

// The fixture already brings in the framework's Test base, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class AnimSkeletonScenarioTest : public AnimSkeletonTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(AnimSkeletonScenarioTest, CallbacksComeOnTheirFrames) {
    // Runs before any frame, which is why whatever setup triggers at once is logged with @0.
    GetParam().setup(*skeleton);
    AdvanceFrames(GetParam().frames);
    EXPECT_EQ(log, GetParam().events);
}

// Frames follow from length times 60: appear 0.5 s is 30, idle 1 s is 60, win 1.2 s is 72. An
// entry that does not loop completes once and then holds without an end event, because nothing
// replaces it.
INSTANTIATE_TEST_SUITE_P(
    Tracks, AnimSkeletonScenarioTest,
    ::testing::Values(Scenario{"OnceCompletesOnceAndHolds",
                               [](SkeletonAnimation& s) { s.SetAnimation(0, "appear", false); },
                               90,
                               {"start:appear@0", "complete:appear@30"}},
                      Scenario{
                          "LoopCompletesEveryCycle",
                          [](SkeletonAnimation& s) { s.SetAnimation(0, "idle", true); },
                          200,
                          {"start:idle@0", "complete:idle@60", "complete:idle@120", "complete:idle@180"}},
                      Scenario{"QueuedEntryTakesOverAtTheEnd",
                               [](SkeletonAnimation& s) {
                                   // With no delay given, the queued entry waits for the previous
                                   // one to complete. On frame 30 the order is complete, end, then
                                   // start of the next; idle then needs 60 frames more and
                                   // completes at 90.
                                   s.SetAnimation(0, "appear", false);
                                   s.AddAnimation(0, "idle", true);
                               },
                               100,
                               {"start:appear@0", "complete:appear@30", "end:appear@30", "start:idle@30",
                                "complete:idle@90"}},
                      Scenario{"QueuedAfterALoopWaitsForTheCycleEnd",
                               [](SkeletonAnimation& s) {
                                   // A loop has no end of its own, so the queued entry takes over
                                   // at the end of the running cycle, frame 60, and completes 30
                                   // frames later.
                                   s.SetAnimation(0, "idle", true);
                                   s.AddAnimation(0, "appear", false);
                               },
                               100,
                               {"start:idle@0", "complete:idle@60", "end:idle@60", "start:appear@60",
                                "complete:appear@90"}},
                      Scenario{"PositiveDelayCountsFromThePreviousStart",
                               [](SkeletonAnimation& s) {
                                   // 0.2 s after the start of win is frame 12. Win is cut off well
                                   // before its 72 frames, so it ends without a complete event,
                                   // and appear completes at 12 + 30 = 42.
                                   s.SetAnimation(0, "win", false);
                                   s.AddAnimation(0, "appear", false, 0.2f);
                               },
                               60,
                               {"start:win@0", "end:win@12", "start:appear@12", "complete:appear@42"}},
                      Scenario{"NegativeDelayOverlapsTheEnd",
                               [](SkeletonAnimation& s) {
                                   // A negative delay counts back from the end of the previous
                                   // entry: 1.2 - 0.2 = 1.0 s, frame 60. Win has not reached frame
                                   // 72 by then, so again there is no complete event for it.
                                   s.SetAnimation(0, "win", false);
                                   s.AddAnimation(0, "appear", false, -0.2f);
                               },
                               120,
                               {"start:win@0", "end:win@60", "start:appear@60", "complete:appear@90"}},
                      Scenario{"ChainOfQueuedEntries",
                               [](SkeletonAnimation& s) {
                                   // Each entry starts on the frame its predecessor completes, so
                                   // the lengths add up without a lost frame: 30, 60, then 60 + 72
                                   // = 132.
                                   s.SetAnimation(0, "appear", false);
                                   s.AddAnimation(0, "appear", false);
                                   s.AddAnimation(0, "win", false);
                               },
                               200,
                               {"start:appear@0", "complete:appear@30", "end:appear@30", "start:appear@30",
                                "complete:appear@60", "end:appear@60", "start:win@60", "complete:win@132"}},
                      Scenario{"SetAnimationEndsTheOldAndDropsItsQueue",
                               [](SkeletonAnimation& s) {
                                   // The second SetAnimation ends idle at once and throws away the
                                   // queued appear, which therefore never shows up in the log.
                                   s.SetAnimation(0, "idle", true);
                                   s.AddAnimation(0, "appear", false);
                                   s.SetAnimation(0, "win", false);
                               },
                               100,
                               {"start:idle@0", "end:idle@0", "start:win@0", "complete:win@72"}},
                      Scenario{"TimeScaleOfTheComponentAndTheEntryMultiply",
                               [](SkeletonAnimation& s) {
                                   // Idle runs at 2 * 0.5 = 1 and still needs 60 frames. Appear,
                                   // on another track with its own scale untouched, runs at 2 and
                                   // completes after 15.
                                   s.timeScale = 2;
                                   s.SetAnimation(0, "idle", true)->timeScale = 0.5f;
                                   s.SetAnimation(1, "appear", false);
                               },
                               70,
                               {"start:idle@0", "start:appear@0", "complete:appear@15", "complete:idle@60"}},
                      Scenario{"TracksRunSideBySide",
                               [](SkeletonAnimation& s) {
                                   // Track 1 stays empty between the two, so track numbers may
                                   // have gaps.
                                   s.SetAnimation(0, "idle", true);
                                   s.SetAnimation(2, "appear", false);
                               },
                               61,
                               {"start:idle@0", "start:appear@0", "complete:appear@30", "complete:idle@60"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry's handlers can only be attached after SetAnimation returns, so start reaches the
// component alone. The finished entry holds its track until ClearTrack, which reports the end at
// once, still on frame 30.
TEST_F(AnimSkeletonTest, EntryCallbacksComeBeforeTheComponents) {
    auto entry = skeleton->SetAnimation(0, "appear", false);
    ASSERT_NE(entry, nullptr);
    entry->onComplete = [this](TrackEntry& e) { log.push_back("entry:" + e.AnimationName()); };
    entry->onEnd = [this](TrackEntry&) { log.push_back("entry-end"); };
    AdvanceFrames(30);
    skeleton->ClearTrack(0);
    EXPECT_EQ(log, (std::vector<std::string>{"start:appear@0", "entry:appear", "complete:appear@30",
                                             "entry-end", "end:appear@30"}));
    EXPECT_TRUE(entry->HasEnded());
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
}

// This handler replaces the one from the fixture, hence no frame in its lines. It logs before it
// calls SetAnimation, so complete comes ahead of the end and start that the nested call reports.
TEST_F(AnimSkeletonTest, CompleteHandlerMaySetTheNextAnimation) {
    skeleton->onComplete = [this](TrackEntry& e) {
        log.push_back("complete:" + e.AnimationName());
        // Without the name check, each completed idle cycle would set idle again and add an end
        // and a start to the log.
        if (e.AnimationName() == "appear") skeleton->SetAnimation(0, "idle", true);
    };
    skeleton->SetAnimation(0, "appear", false);
    AdvanceFrames(95);
    EXPECT_EQ(log, (std::vector<std::string>{"start:appear@0", "complete:appear", "end:appear@30",
                                             "start:idle@30", "complete:idle"}));
    EXPECT_EQ(skeleton->AnimationName(), "idle");
}

// Appear is replaced before any frame has run, so its time stays at exactly 0 while the 10 frames
// go to win. The entry held here can still be read after its track has moved on.
TEST_F(AnimSkeletonTest, AKeptEntryOutlivesItsTrack) {
    auto entry = skeleton->SetAnimation(0, "appear", false);
    skeleton->SetAnimation(0, "win", false);
    AdvanceFrames(10);
    EXPECT_TRUE(entry->HasEnded());
    EXPECT_EQ(entry->TrackTime(), 0);
}

// Unknown names fail softly: false, null or -1 comes back, the skin stays as it was, and for the
// animation and the skin a log line names what was missing.
TEST_F(AnimSkeletonTest, SkinsAndUnknownNames) {
    EXPECT_EQ(skeleton->Skin(), "default");
    EXPECT_TRUE(skeleton->SetSkin("gold"));
    EXPECT_EQ(skeleton->Skin(), "gold");
    EXPECT_FALSE(skeleton->SetSkin("silver"));
    EXPECT_EQ(skeleton->Skin(), "gold");
    EXPECT_EQ(skeleton->SetAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(LogContains("no animation \"dance\" in \"Skeletons/star\""));
    EXPECT_TRUE(LogContains("no skin \"silver\""));
    EXPECT_FLOAT_EQ(skeleton->AnimationDuration("win"), 1.2f);
    EXPECT_EQ(skeleton->AnimationDuration("dance"), -1);
}

// Nothing plays while the node is outside the tree. SetParent applies the starting animation and
// skin before it returns, so no frame is needed before the checks.
TEST_F(AnimSkeletonTest, StartingAnimationAndSkinApplyWhenItAwakes) {
    auto detached = engine::Node::Create("Chest");
    auto* chest = detached->AddComponent<SkeletonAnimation>();
    ASSERT_TRUE(chest->Load("Skeletons/chest"));
    chest->startingAnimation = "shake";
    chest->startingLoop = true;
    chest->initialSkinName = "gold";
    EXPECT_EQ(chest->AnimationName(), "");
    detached->SetParent(engine::Runtime::Instance().Root());
    EXPECT_EQ(chest->AnimationName(), "shake");
    EXPECT_EQ(chest->Skin(), "gold");
    ASSERT_NE(chest->GetCurrent(0), nullptr);
    EXPECT_TRUE(chest->GetCurrent(0)->Loop());
}

// The starting animation is set after the original has awoken, so it does not disturb win there.
// The copy awakes with it and begins idle at time 0, taking neither win nor its 20 frames.
TEST_F(AnimSkeletonTest, ACopyStartsAfreshFromItsStartingAnimation) {
    skeleton->startingAnimation = "idle";
    skeleton->startingLoop = true;
    skeleton->SetAnimation(0, "win", false);
    AdvanceFrames(20);
    engine::Node* copy = engine::Node::Instantiate(*node, engine::Runtime::Instance().Root());
    auto* copied = copy->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(copied->AnimationName(), "idle");
    EXPECT_EQ(copied->GetCurrent(0)->TrackTime(), 0);
    EXPECT_EQ(skeleton->AnimationName(), "win");
}

}  // namespace
