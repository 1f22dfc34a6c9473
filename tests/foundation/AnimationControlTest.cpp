/*
 * Checks how AnimationControl starts clips and reports their start, frame and finish events. A
 * play call takes effect on the next frame, which samples the clip at time 0; events reached by
 * later samples then lead to the callbacks. The fixture's callbacks write to one shared log,
 * stamped with the frame number, so the expected strings fix both the order and the exact timing.
 * Those numbers hold only while nothing ticks before a test's first play call.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/AnimationControl.h"
#include "tests/support/GameTest.h"

using engine::Animation;
using engine::AnimationClip;
using engine::WrapMode;

namespace {

// Clips of 0.5 s (30 frames) and 1 s; played between frames, a clip's finish comes
// 30 (or 60) frames after its first sample on the next frame.
class AnimationControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        node = engine::Runtime::Instance().Root()->AddChild("Chest");
        animation = node->AddComponent<Animation>();
        // Off so that nothing plays until a test asks for it; an automatic start would shift the
        // frame numbers in the log.
        animation->playAutomatically = false;
        // The frame event at 0.2 s is 12 frames into the clip. With the first sample on frame 1,
        // it fires on frame 13.
        animation->AddClip(
            Clip("open", 0.5f, {engine::AnimationEvent::At(0.2f, AnimationControl::kEventFrame)}));
        animation->AddClip(Clip("close", 1.0f, {}));
        control = node->AddComponent<AnimationControl>();
        control->SetEventFinish([this](const std::string& name) { Note("finish:" + name); });
    }
    static AnimationClip Clip(std::string name, float length, std::vector<engine::AnimationEvent> events) {
        AnimationClip clip;
        clip.name = std::move(name);
        clip.length = length;
        for (auto& e : events) clip.AddEvent(e);
        return clip;
    }
    void Note(const std::string& what) {
        // An entry reads like "finish:open@31": sampled at time 0 on frame 1, the clip reaches 0.5
        // s thirty frames later.
        log.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
    }
    AnimationControl::Callback Once() {
        // The "once:" prefix tells the callback passed to a play call apart from the lasting
        // finish handler, so the log shows which ran first.
        return [this](const std::string& name) { Note("once:" + name); };
    }

    engine::Node* node = nullptr;
    Animation* animation = nullptr;
    AnimationControl* control = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimationControlTest, EveryClipGetsAStartAndAFinishEvent) {
    for (const char* name : {"open", "close"}) {
        const auto& events = animation->GetState(name)->Clip().events;
        // Stops here if events are missing, since front and back need an element. "open" has
        // three, because its own frame event sits between the two added ones.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events.front().time, 0);
        EXPECT_EQ(events.front().functionName, AnimationControl::kEventStart);
        EXPECT_EQ(events.back().time, animation->GetState(name)->Length());
        EXPECT_EQ(events.back().functionName, AnimationControl::kEventFinish);
        EXPECT_EQ(events.back().stringParameter, name);
    }
}

// One way of playing "open", with the log expected after 75 frames and whether the clip still
// counts as playing then.
struct Mode {
    enum class Play { Hold, Once, Loop };
    const char* name;
    Play play;
    std::vector<std::string> log;
    bool playing;
    friend void PrintTo(const Mode& c, std::ostream* os) { *os << c.name; }
};

class AnimationControlModeTest : public AnimationControlTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(AnimationControlModeTest, FinishOnceRunsOnceThenTheFinishEveryTime) {
    const Mode& c = GetParam();
    switch (c.play) {
        case Mode::Play::Hold:
            control->Play("open", Once());
            break;
        case Mode::Play::Once:
            control->PlayOnce("open", Once());
            break;
        case Mode::Play::Loop:
            control->PlayLoop("open", Once());
            break;
    }
    // Long enough for two loop cycles, which finish on frames 31 and 61; the third would finish on
    // frame 91.
    AdvanceFrames(75);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(animation->IsPlaying("open"), c.playing);
    // The one-time callback is dropped after its first use, so a loop's second finish reaches only
    // the lasting handler.
    EXPECT_EQ(control->funcFinishOnce, nullptr);
    EXPECT_EQ(control->PlayName(), "open");
    EXPECT_EQ(animation->GetState("open")->speed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationControlModeTest,
    ::testing::Values(Mode{"PlayHoldsAtTheEnd", Mode::Play::Hold, {"once:open@31", "finish:open@31"}, true},
                      Mode{"PlayOnceStops", Mode::Play::Once, {"once:open@31", "finish:open@31"}, false},
                      Mode{"PlayLoopFinishesEachCycle",
                           Mode::Play::Loop,
                           {"once:open@31", "finish:open@31", "finish:open@61"},
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationControlTest, ACallbackMayChainTheNextClip) {
    control->Play("open", [this](const std::string& name) {
        Note("once:" + name);
        // This sets a new one-time callback while the old one is running. It must survive until
        // "close" ends and not be used up by the finish of "open", which is still being reported.
        // "close" is first sampled on frame 32 and ends 60 frames later, on 92.
        control->Play("close", Once());
    });
    AdvanceFrames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"once:open@31", "finish:open@31", "once:close@92",
                                             "finish:close@92"}));
    EXPECT_EQ(control->PlayName(), "close");
}

TEST_F(AnimationControlTest, PlayNameIsTheClipThatStartedLast) {
    control->Play("open");
    EXPECT_EQ(control->PlayName(), "");  // reported by the start event on the first sample
    AdvanceFrames(1);
    EXPECT_EQ(control->PlayName(), "open");
    control->PlayOnce("close");
    AdvanceFrames(1);
    EXPECT_EQ(control->PlayName(), "close");
}

TEST_F(AnimationControlTest, BDestroyDestroysTheNodeWhenAClipFinishes) {
    control->bDestroy = true;
    // The handle can be asked whether the node is alive after its destruction, when the raw
    // pointer may no longer be used.
    engine::Handle<engine::Node> handle(node);
    control->PlayOnce("open");
    AdvanceFrames(30);
    EXPECT_TRUE(handle.IsAlive());
    AdvanceFrames(1);
    EXPECT_FALSE(handle.IsAlive());
    // The finish handler still runs, even though the same event destroys the node.
    EXPECT_EQ(log, (std::vector<std::string>{"finish:open@31"}));
}

TEST_F(AnimationControlTest, FrameEventReportsTheNodeName) {
    std::vector<std::string> frames;
    control->SetEventFrame([&](const std::string& who) { frames.push_back(who); });
    control->Play("open");
    AdvanceFrames(12);
    EXPECT_TRUE(frames.empty());
    AdvanceFrames(1);
    // The callback receives the name of the node, "Chest", not that of the clip.
    EXPECT_EQ(frames, (std::vector<std::string>{"Chest"}));
}

TEST_F(AnimationControlTest, StopRewindsWithoutFinishing) {
    control->Play("open", Once());
    AdvanceFrames(20);
    control->Stop("open");
    EXPECT_FALSE(animation->IsPlaying("open"));
    EXPECT_EQ(animation->GetState("open")->Time(), 0);
    // These frames run well past frame 31, where the finish would have come, so an empty log shows
    // that stopping cancels both callbacks.
    AdvanceFrames(40);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimationControlTest, SpeedAndTimeOfTheCurrentClip) {
    control->PlayOnce("close");  // 1 s
    control->SetSpeed(2);
    // At double speed the 1 s clip takes 30 frames after its first sample, so it finishes on frame
    // 31.
    AdvanceFrames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"finish:close@31"}));
    log.clear();
    control->PlayOnce("close");  // speed back to 1
    AdvanceFrames(1);
    // The clip was sampled on frame 32. From 0.9 s there is 0.1 s left, or 6 frames, which gives
    // frame 38; a speed still at 2 would finish on frame 35.
    control->SetTime(0.9f);
    AdvanceFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"finish:close@38"}));
}

TEST_F(AnimationControlTest, AnUnknownClipIsLoggedAndKeepsTheCallback) {
    control->Play("open", Once());
    // The failed call must not replace the pending callback with its own empty one, or "once:open"
    // would be absent from the log.
    control->Play("nope", [](const std::string&) {});
    EXPECT_TRUE(LogContains("no clip \"nope\""));
    AdvanceFrames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"once:open@31", "finish:open@31"}));
}

TEST_F(AnimationControlTest, ACopyDrivesItsOwnClipsAndFinishesOnce) {
    engine::Node* copy = engine::Node::Instantiate(*node, engine::Runtime::Instance().Root());
    auto* copied = copy->GetComponent<AnimationControl>();
    ASSERT_NE(copied, nullptr);
    // The copied control has to point at the Animation on its own node; a reference carried over
    // unchanged would drive the original's clips.
    EXPECT_EQ(copied->_animation.Get(), copy->GetComponent<Animation>());
    int finishes = 0;
    copied->SetEventFinish([&](const std::string&) { ++finishes; });
    copied->PlayOnce("open");
    AdvanceFrames(40);
    // The copied clips already carry start and finish events. Adding a second set to them would
    // report the finish twice.
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(log.empty());  // the original did not play
}

TEST_F(AnimationControlTest, ClipsOfADescriptionLoadedLaterGetTheirEventsToo) {
    auto* star = engine::Runtime::Instance().Root()->AddChild("Star");
    auto* anim = star->AddComponent<Animation>();
    auto* ctl = star->AddComponent<AnimationControl>();
    // The control exists before any clip does here, so it has to add its events to clips that
    // arrive later through Load. Without them neither PlayName nor the finish handler would learn
    // of "appear".
    ASSERT_TRUE(anim->Load("Skeletons/star"));  // plays "appear" when it starts
    std::vector<std::string> finished;
    ctl->SetEventFinish([&](const std::string& name) { finished.push_back(name); });
    AdvanceFrames(31);
    EXPECT_EQ(ctl->PlayName(), "appear");
    EXPECT_EQ(finished, (std::vector<std::string>{"appear"}));
}

}  // namespace
