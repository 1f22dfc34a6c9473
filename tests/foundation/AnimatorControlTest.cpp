/*
 * Checks, frame by frame, how an AnimatorControl reports the states that its Animator plays. The
 * fixture builds one star node and sends finish callbacks through Note, which stamps them with the
 * frame count. The expected strings therefore fix both the order of callbacks and their timing.
 * State lengths turn into frames at 60 per second, counted from frame 1.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/AnimatorControl.h"
#include "tests/support/GameTest.h"

using engine::Animator;

namespace {

// Skeletons/star: "appear" (0.5 s, then "idle"), "idle" (1 s loop), "win" (1.2 s, a frame
// event at 0.6 s). The default state is entered when the animator is enabled.
class AnimatorControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto detached = engine::Node::Create("Star");
        animator = detached->AddComponent<Animator>();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with control
        // still null.
        ASSERT_TRUE(animator->Load("Skeletons/star"));
        control = detached->AddComponent<AnimatorControl>();
        control->SetEventFinish([this](const std::string& name) { Note("finish:" + name); });
        node = detached.get();
        // Attached last, so the skeleton and the finish callback are in place before the default
        // state is entered.
        detached->SetParent(engine::Runtime::Instance().Root());
    }
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
    }

    engine::Node* node = nullptr;
    Animator* animator = nullptr;
    AnimatorControl* control = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorControlTest, ReportsEachStateAsItStartsAndFinishes) {
    AdvanceFrames(1);
    EXPECT_EQ(control->PlayName(), "appear");
    AdvanceFrames(30);
    EXPECT_EQ(control->PlayName(), "idle");
    AdvanceFrames(120);
    // 0.5 s is 30 frames, so "appear" ends at 1 + 30 = 31. The loop then reports every 60 frames:
    // 91 and 151.
    EXPECT_EQ(log, (std::vector<std::string>{"finish:appear@31", "finish:idle@91", "finish:idle@151"}));
}

TEST_F(AnimatorControlTest, FinishOnceBelongsToThePlayedState) {
    control->Play("win", [this](const std::string& name) { Note("once:" + name); });
    AdvanceFrames(200);
    // 1.2 s is 72 frames, giving 73. The one-time callback runs before the lasting one, and "win"
    // does not loop, so 200 frames bring no second report.
    EXPECT_EQ(log, (std::vector<std::string>{"once:win@73", "finish:win@73"}));
    EXPECT_EQ(control->funcFinishOnce, nullptr);
    EXPECT_EQ(control->PlayName(), "win");
}

TEST_F(AnimatorControlTest, FrameEventReportsTheNodeName) {
    std::vector<std::string> frames;
    control->SetEventFrame([&](const std::string& who) {
        frames.push_back(who + "@" + std::to_string(engine::Time::FrameCount()));
    });
    control->Play("win");
    AdvanceFrames(80);
    // 0.6 s is 36 frames, giving 37.
    EXPECT_EQ(frames, (std::vector<std::string>{"Star@37"}));
}

TEST_F(AnimatorControlTest, EventsAreAddedOnceEvenWhenSetUpAgain) {
    engine::Node* copy = engine::Node::Instantiate(*node, engine::Runtime::Instance().Root());
    auto* copied = copy->GetComponent<AnimatorControl>();
    // The copy must drive its own animator, not the one it was copied from.
    ASSERT_EQ(copied->_animator.Get(), copy->GetComponent<Animator>());
    int finishes = 0;
    copied->SetEventFinish([&](const std::string&) { ++finishes; });
    copied->Play("win");
    AdvanceFrames(80);
    EXPECT_EQ(finishes, 1);
}

TEST_F(AnimatorControlTest, UnknownStateIsLoggedAndKeepsTheCallback) {
    control->Play("win", [this](const std::string& name) { Note("once:" + name); });
    control->Play("dance", [](const std::string&) {});
    EXPECT_TRUE(LogContains("cannot play \"dance\""));
    AdvanceFrames(80);
    // The failed call must not replace the callback that still waits for "win".
    EXPECT_EQ(log, (std::vector<std::string>{"once:win@73", "finish:win@73"}));
}

}  // namespace
