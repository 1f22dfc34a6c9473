/*
 * Checks when an Animation component fires clip events and what it does to clip time, playing
 * state and node position. The fixture puts the component and an event log on the same node; the
 * tests add clips with events at the start, middle and end, play them between frames and compare
 * the logged frames. Because the first sample after Play is at time 0, frame n samples (n - 1) /
 * 60 s, and the expected numbers rest on that offset. Later tests cover replaying, replaying from
 * inside an event, unknown clips, default clips and motion laid over the node's own position.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;
using engine::WrapMode;

namespace {

// Writes down every event it is told, with the frame it came on.
class EventLog : public engine::ComponentOf<EventLog>, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> lines;
    // The frame is read when the event arrives, so events passed in the same step share a number
    // and the order of the lines shows the order of delivery.
    void OnAnimationEvent(const AnimationEvent& event, engine::Component&) override {
        lines.push_back(event.functionName + "@" + std::to_string(engine::Time::FrameCount()));
    }
};

// The events sit on both edges and in the middle, so a test can tell whether an edge is reported,
// missed or reported twice when the clip wraps.
AnimationClip Clip(std::string name, float length, WrapMode mode) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.wrapMode = mode;
    clip.AddEvent(AnimationEvent::At(0, "start"));
    clip.AddEvent(AnimationEvent::At(length / 2, "mid"));
    clip.AddEvent(AnimationEvent::At(length, "end"));
    return clip;
}

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Runtime::Instance().Root()->AddChild("Anim");
        animation = node->AddComponent<Animation>();
        // Turned off so that only a test's own Play starts a clip; otherwise the frame numbers
        // would depend on when the component starts.
        animation->playAutomatically = false;
        log = node->AddComponent<EventLog>();
    }
    engine::Node* node = nullptr;
    Animation* animation = nullptr;
    EventLog* log = nullptr;
};

// A clip of 0.5 s (30 frames) with events at 0, 0.25 and 0.5, played between frames: its
// first sample is the next frame (frame 1), and time runs from the frame after.
struct Timing {
    const char* name;
    WrapMode mode;
    // Belongs to the clip's state, while timeScale below is global. Clip time advances by the
    // product of both.
    float speed;
    float timeScale;
    int frames;
    std::vector<std::string> events;
    // Tells ClampForever from Once: both send the same three events, but only the clamped clip
    // still counts as playing after its end.
    bool playingAfter;
    friend void PrintTo(const Timing& c, std::ostream* os) { *os << c.name; }
};

class AnimationTimingTest : public AnimationTest, public ::testing::WithParamInterface<Timing> {};

// The state exists only once the clip has been added, and the speed is set before Play so that it
// holds from the first sample.
TEST_P(AnimationTimingTest, EventsComeOnTheirFrames) {
    const Timing& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    animation->AddClip(Clip("pop", 0.5f, c.mode));
    animation->GetState("pop")->speed = c.speed;
    ASSERT_TRUE(animation->Play("pop"));
    AdvanceFrames(c.frames);
    EXPECT_EQ(log->lines, c.events);
    EXPECT_EQ(animation->IsPlaying("pop"), c.playingAfter);
}

// At speed 1, mid is due after 15 frames and end after 30, plus one for the first sample: 16 and
// 31. At double speed mid falls at 7.5 frames, so the eighth step passes it, on frame 9. A loop
// reports end and start on the same frame, since the wrap passes both.
INSTANTIATE_TEST_SUITE_P(
    Clips, AnimationTimingTest,
    ::testing::Values(
        Timing{"Once", WrapMode::Once, 1, 1, 70, {"start@1", "mid@16", "end@31"}, false},
        Timing{"OnceStillPlayingBeforeItsEnd", WrapMode::Once, 1, 1, 30, {"start@1", "mid@16"}, true},
        Timing{"Loop",
               WrapMode::Loop,
               1,
               1,
               70,
               {"start@1", "mid@16", "end@31", "start@31", "mid@46", "end@61", "start@61"},
               true},
        Timing{"ClampForeverHolds", WrapMode::ClampForever, 1, 1, 90, {"start@1", "mid@16", "end@31"}, true},
        Timing{"DoubleSpeed", WrapMode::Once, 2, 1, 40, {"start@1", "mid@9", "end@16"}, false},
        Timing{"HalfTimeScale", WrapMode::Once, 1, 0.5f, 70, {"start@1", "mid@31", "end@61"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame 31 reaches 0.5 s, and the time then reads 0 rather than the clip's length.
TEST_F(AnimationTest, OnceRewindsAtItsEnd) {
    animation->AddClip(Clip("pop", 0.5f, WrapMode::Once));
    animation->Play("pop");
    AdvanceFrames(31);
    EXPECT_EQ(animation->GetState("pop")->Time(), 0);
}

// Play stops what was running and also rewinds it, so the first clip reads 0 and not the time it
// had reached after 10 frames.
TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirst) {
    animation->AddClip(Clip("a", 0.5f, WrapMode::Loop));
    animation->AddClip(Clip("b", 1.0f, WrapMode::Once));
    animation->Play("a");
    AdvanceFrames(10);
    animation->Play("b");
    EXPECT_FALSE(animation->IsPlaying("a"));
    EXPECT_EQ(animation->GetState("a")->Time(), 0);
    EXPECT_EQ(animation->CurrentClip(), "b");
}

// The second Play comes after frame 20, so its first sample is frame 21 and the rest follows at 21
// + 15 and 21 + 30. Clearing the log drops start and mid of the first play.
TEST_F(AnimationTest, PlayAgainRestartsFromZero) {
    animation->AddClip(Clip("pop", 0.5f, WrapMode::Once));
    animation->Play("pop");
    AdvanceFrames(20);
    log->lines.clear();
    animation->Play("pop");
    AdvanceFrames(31);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"start@21", "mid@36", "end@51"}));
}

TEST_F(AnimationTest, AListenerThatReplaysFromAnEventEndsTheStep) {
    // A huge frame passes the whole clip; a replay from the first event must not also report
    // the old play's later events.
    struct Replayer : engine::ComponentOf<Replayer>, engine::AnimationEventReceiver {
        Animation* animation = nullptr;
        int replays = 0;
        std::vector<std::string> seen;
        void OnAnimationEvent(const AnimationEvent& event, engine::Component&) override {
            seen.push_back(event.functionName);
            // Only the first mid replays. The counter is raised only when the name matches, and
            // without it each later mid would restart the clip again.
            if (event.functionName == "mid" && replays++ == 0) animation->Play("pop");
        }
    };
    auto* replayer = node->AddComponent<Replayer>();
    replayer->animation = animation;
    animation->AddClip(Clip("pop", 0.5f, WrapMode::Once));
    animation->Play("pop");
    engine::Runtime::Instance().Tick(1.0f / 60);  // first sample: start
    engine::Runtime::Instance().Tick(0.6f);       // passes mid, which replays, and end
    // Even with a step of 0.3 s, longer than the 0.25 s to mid, only start is seen, because the
    // first sample after Play is taken at time 0.
    engine::Runtime::Instance().Tick(0.3f);       // the replay's first sample
    EXPECT_EQ(replayer->seen, (std::vector<std::string>{"start", "mid", "start"}));
}

TEST_F(AnimationTest, UnknownClipIsLoggedAndNothingPlays) {
    animation->AddClip(Clip("pop", 0.5f, WrapMode::Once));
    EXPECT_FALSE(animation->Play("nope"));
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(LogContains("no clip \"nope\""));
}

// This component keeps its automatic play setting, unlike the one in the fixture. Load has to come
// before the first frame, which is when the default clip starts.
TEST_F(AnimationTest, PlaysTheDefaultClipOfADescriptionWhenItStarts) {
    auto* other = engine::Runtime::Instance().Root()->AddChild("Star");
    auto* anim = other->AddComponent<Animation>();
    ASSERT_TRUE(anim->Load("Skeletons/star"));
    EXPECT_EQ(anim->GetClipCount(), 3);
    EXPECT_EQ(anim->DefaultClip(), "appear");
    AdvanceFrames(1);
    EXPECT_TRUE(anim->IsPlaying("appear"));
}

// The bob is an offset on top of the node's position. After 15 steps it is at +8, giving 28; after
// 45 it is at -8, giving 12. The outside move of 100 in x survives both, and Stop removes the
// remaining offset, so y returns to 20.
TEST_F(AnimationTest, StandInMotionRidesOnTopOfOtherMovesAndIsTakenBack) {
    ASSERT_TRUE(animation->Load("Skeletons/star"));  // "idle": a bob of 8 over 1 s
    node->SetLocalPosition({10, 20, 0});
    animation->Play("idle");
    AdvanceFrames(16);  // a quarter period: the top of the bob
    EXPECT_NEAR(node->LocalPosition().y, 28, 0.05);
    // Passes back the y that already includes the bob, as a mover that only changes x would. The
    // base height must still come out as 20 afterwards.
    node->SetLocalPosition({node->LocalPosition().x + 100, node->LocalPosition().y, 0});  // a tween's move
    AdvanceFrames(30);
    EXPECT_NEAR(node->LocalPosition().x, 110, 1e-4);
    EXPECT_NEAR(node->LocalPosition().y, 12, 0.05);  // three quarters: the bottom
    animation->Stop();
    EXPECT_NEAR(node->LocalPosition().x, 110, 1e-4);
    EXPECT_NEAR(node->LocalPosition().y, 20, 1e-4);
}

}  // namespace
