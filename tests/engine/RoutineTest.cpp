/*
 * Drives coroutines through the frame loop and compares the order and frame number of what they
 * write into a shared log. A routine runs on a component's behalf: StartRoutine takes it to its
 * first wait, and advancing frames resumes it. The log belongs to the fixture, and the tests read
 * it between frames, when no routine is running.
 */
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::Node;
using engine::Routine;
using engine::Runtime;

namespace {

// Adds nothing of its own; it is there because routines are started on a component.
class Host : public engine::ComponentOf<Host> {};

class RoutineTest : public EngineTest {
protected:
    std::vector<std::string> log;
    Host* MakeHost() { return Runtime::Instance().Root()->AddChild("Host")->AddComponent<Host>(); }

    // Waits `count` times, so "done" comes in the frame after the last number: Frames(3) writes
    // frame0 at the start and "done" in the third frame.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await engine::NextFrame{};
        }
        log.push_back("done");
    }
    Routine Waits() {
        log.push_back("start@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::Seconds{0.5f};
        log.push_back("game@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::RealSeconds{0.5f};
        log.push_back("real@" + std::to_string(engine::Time::FrameCount()));
    }
    Routine Child() {
        log.push_back("child-a");
        co_await engine::NextFrame{};
        log.push_back("child-b");
    }
    Routine Parent() {
        log.push_back("parent-a");
        co_await Child();
        log.push_back("parent-b");
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    MakeHost()->StartRoutine(Frames(3));
    EXPECT_EQ(log, (std::vector<std::string>{"frame0"}));
    AdvanceFrames(1);
    EXPECT_EQ(log.back(), "frame1");
    // More frames than the routine needs, to show that it writes nothing after its end.
    AdvanceFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"frame0", "frame1", "frame2", "done"}));
    EXPECT_EQ(Runtime::Instance().RoutineCount(), 0u);
}

TEST_F(RoutineTest, SecondsFollowScaledTimeAndRealSecondsDoNot) {
    engine::Time::SetTimeScale(0.5f);
    MakeHost()->StartRoutine(Waits());
    // Each frame is 1/60 second, which at half speed adds 1/120 second of game time: 0.5 / (1/120)
    // = 60 frames.
    Advance(3);
    // 0.5 game seconds at half speed take 60 frames; 0.5 real seconds take 30 more.
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "game@60", "real@90"}));
}

TEST_F(RoutineTest, UntilResumesOnTheFirstFrameThePredicateHolds) {
    bool ready = false;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine, so
    // `body` must stay alive as a named variable while the routine runs.
    auto body = [&]() -> Routine {
        co_await engine::Until{[&] { return ready; }};
        log.push_back("ready@" + std::to_string(engine::Time::FrameCount()));
    };
    MakeHost()->StartRoutine(body());
    AdvanceFrames(4);
    EXPECT_TRUE(log.empty());
    // Set between frames 4 and 5: the predicate is asked once the next frame comes, hence ready@5.
    ready = true;
    AdvanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"ready@5"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    MakeHost()->StartRoutine(Parent());
    AdvanceFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"parent-a", "child-a", "child-b", "parent-b"}));
}

TEST_F(RoutineTest, StopsWhenItsNodeIsDeactivatedOrDestroyedOrStopped) {
    struct Case {
        const char* name;
        std::function<void(Host*, int)> stop;
    } cases[] = {
        {"deactivated", [](Host* h, int) { h->GetNode()->SetActive(false); }},
        {"node destroyed", [](Host* h, int) { Node::Destroy(h->GetNode()); }},
        {"component destroyed", [](Host* h, int) { engine::Component::Destroy(h); }},
        {"parent deactivated", [](Host* h, int) { h->GetNode()->Parent()->SetActive(false); }},
        {"stopped by id", [](Host* h, int id) { h->StopRoutine(id); }},
        {"all stopped", [](Host* h, int) { h->StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        log.clear();
        // A new parent and host for each case, since the stop may have destroyed or deactivated
        // the ones before.
        Node* parent = Runtime::Instance().Root()->AddChild("Parent");
        Host* host = parent->AddChild("Host")->AddComponent<Host>();
        // Far longer than the five frames advanced here, so only the stop can have ended it.
        int id = host->StartRoutine(Frames(100));
        AdvanceFrames(2);
        c.stop(host, id);
        // Taken after the stop and before the next frame; the host is not touched from here on, as
        // it may be gone.
        size_t before = log.size();
        AdvanceFrames(3);
        EXPECT_EQ(log.size(), before) << c.name;
        EXPECT_EQ(Runtime::Instance().RoutineCount(), 0u) << c.name;
        Node::Destroy(parent);
        AdvanceFrames(1);
    }
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    // The node is not attached to the runtime's root, so its component is not active. The refused
    // routine gets the id 0 and does not run even to its first wait.
    auto detached = Node::Create("Loose");
    auto* host = detached->AddComponent<Host>();
    EXPECT_EQ(host->StartRoutine(Frames(2)), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(LogContains("not active"));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineWaitsForTheNextFrame) {
    Host* host = MakeHost();
    auto outer = [&]() -> Routine {
        co_await engine::NextFrame{};
        host->StartRoutine(Frames(2));
        log.push_back("outer");
    };
    host->StartRoutine(outer());
    AdvanceFrames(1);
    // The inner routine ran to its first wait inside StartRoutine, ahead of "outer", and was not
    // resumed a second time in that frame.
    EXPECT_EQ(log, (std::vector<std::string>{"frame0", "outer"}));
    AdvanceFrames(1);
    EXPECT_EQ(log.back(), "frame1");
}

}  // namespace
