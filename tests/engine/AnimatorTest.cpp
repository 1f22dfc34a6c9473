/*
 * Checks how an Animator moves between states and when it reports one as finished. The fixture
 * logs finished states with their frame, and the tests build small states with a length, a loop
 * flag and an optional successor, then play them and count frames. As with clips, the first frame
 * after entering only samples, so 0.5 s finishes on frame 31. Play called from the finish handler
 * takes precedence over the successor.
 */
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::AnimationClip;
using engine::Animator;
using engine::WrapMode;

namespace {

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Runtime::Instance().Root()->AddChild("Machine");
        animator = node->AddComponent<Animator>();
        animator->onStateFinished = [this](const std::string& state) {
            finished.push_back(state + "@" + std::to_string(engine::Time::FrameCount()));
        };
    }
    // An empty next means no successor: the state then holds when it does not loop, and repeats
    // when it does.
    static AnimationClip State(std::string name, float length, bool loop, std::string next = {}) {
        AnimationClip clip;
        clip.name = std::move(name);
        clip.length = length;
        clip.wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
        clip.next = std::move(next);
        return clip;
    }
    engine::Node* node = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> finished;
};

// Load enters the default state at once, before any frame. Appear finishes on frame 31, and idle
// continues from there without a new sampling frame, so its cycles finish at 31 + 60 = 91 and at
// 151; the next would be 211, after the 181 frames run here.
TEST_F(AnimatorTest, EntersTheDefaultStateAndFollowsNextWithTheTimeLeftOver) {
    auto* machine = engine::Runtime::Instance().Root()->AddChild("Star")->AddComponent<Animator>();
    std::vector<std::string> log;
    machine->onStateFinished = [&](const std::string& s) {
        log.push_back(s + "@" + std::to_string(engine::Time::FrameCount()));
    };
    ASSERT_TRUE(machine->Load("Skeletons/star"));  // appear 0.5 s -> idle (1 s loop)
    EXPECT_EQ(machine->CurrentStateName(), "appear");
    AdvanceFrames(31);
    EXPECT_EQ(machine->CurrentStateName(), "idle");
    AdvanceFrames(150);
    EXPECT_EQ(log, (std::vector<std::string>{"appear@31", "idle@91", "idle@151"}));
}

// The state finishes once but stays current, and its normalized time runs on past 1 instead of
// stopping there. Code that reads it must therefore expect values above 1.
TEST_F(AnimatorTest, NonLoopingStateWithoutNextHoldsAndFinishesOnce) {
    animator->AddState(State("open", 0.5f, false));
    animator->Play("open");
    AdvanceFrames(120);
    EXPECT_EQ(finished, (std::vector<std::string>{"open@31"}));
    EXPECT_EQ(animator->CurrentStateName(), "open");
    EXPECT_GT(animator->NormalizedTime(), 1.0f);
}

// State a finishes on frame 31 and names b as its successor, yet the handler's Play decides. At
// frame 40, c is still within its 1 s, so the check is not disturbed by c finishing.
TEST_F(AnimatorTest, PlayFromInsideTheFinishWinsOverNext) {
    animator->AddState(State("a", 0.5f, false, "b"));
    animator->AddState(State("b", 1.0f, true));
    animator->AddState(State("c", 1.0f, false));
    animator->onStateFinished = [this](const std::string& state) {
        if (state == "a") animator->Play("c");
    };
    animator->Play("a");
    AdvanceFrames(40);
    EXPECT_EQ(animator->CurrentStateName(), "c");
}

// Starting halfway through 1 s leaves 0.5 s, which is 30 frames plus the first sample.
TEST_F(AnimatorTest, PlayAtANormalizedTime) {
    animator->AddState(State("spin", 1.0f, false));
    animator->Play("spin", 0.5f);
    AdvanceFrames(31);
    EXPECT_EQ(finished, (std::vector<std::string>{"spin@31"}));
}

// At speed 2 the 1 s state takes 0.5 s, so it finishes on frame 31.
TEST_F(AnimatorTest, SpeedScalesTheClock) {
    animator->AddState(State("spin", 1.0f, false));
    animator->speed = 2;
    animator->Play("spin");
    AdvanceFrames(31);
    EXPECT_EQ(finished, (std::vector<std::string>{"spin@31"}));
}

// A failed Play returns false and leaves the running state alone, so a mistyped name does not stop
// the machine.
TEST_F(AnimatorTest, UnknownStateIsLoggedAndKeepsTheCurrentOne) {
    animator->AddState(State("idle", 1.0f, true));
    animator->Play("idle");
    EXPECT_FALSE(animator->Play("nope"));
    EXPECT_EQ(animator->CurrentStateName(), "idle");
    EXPECT_TRUE(LogContains("no state \"nope\""));
}

}  // namespace
