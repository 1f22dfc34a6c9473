// A piled field of 60 balls, 10 s of game time at 60 Hz without rendering: CPU time per frame
// of the engine (its frame loop, components, physics components and contact delivery) against
// a bare Box2D world with the same 60 circles and walls stepped on the same 0.02 s schedule.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/FrameStats.h"
#include "bench/PhysicsPileScene.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;  // 10 s at 60 Hz
constexpr float kFrame = 1.0f / 60.0f;

FrameStats Engine() {
    // A fresh engine for each run, as a new process has.
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);
    engine::Node* level = engine::Runtime::Instance().Root()->AddChild("Level");
    level->AddComponent<engine::PhysicsScene>();
    BuildPileScene(level, PileLayout{});
    std::vector<double> us;
    for (int i = 0; i < kFrames; ++i) {
        auto start = Clock::now();
        engine::Runtime::Instance().Tick(kFrame);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return FrameStats::Of(us);
}

FrameStats Bare() {
    b2World world({0, -9.81f});
    BuildPileWorld(world, PileLayout{});
    std::vector<double> us;
    double accumulator = 0;
    for (int i = 0; i < kFrames; ++i) {
        auto start = Clock::now();
        accumulator += kFrame;
        while (accumulator + 1e-9 >= 0.02) {
            world.Step(0.02f, 8, 3);
            accumulator -= 0.02;
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return FrameStats::Of(us);
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    // Warm both paths once, then measure.
    Engine();
    Bare();
    FrameStats engineStats = Engine();
    FrameStats bare = Bare();
    std::printf("60 balls piled, 600 frames of 1/60 s (10 s of game time), no rendering\n");
    std::printf("engine frame:   mean %.1f us, p99 %.1f us\n", engineStats.mean, engineStats.p99);
    std::printf("bare Box2D:     mean %.1f us, p99 %.1f us\n", bare.mean, bare.p99);
    std::printf("ratio engine / bare: mean %.2f, p99 %.2f\n", engineStats.mean / bare.mean,
                engineStats.p99 / bare.p99);
    // Machine-readable figures for scripts/bench: "BENCH name value unit".
    std::printf("BENCH level.engine_frame_mean %.2f us\n", engineStats.mean);
    std::printf("BENCH level.engine_frame_p99 %.2f us\n", engineStats.p99);
    std::printf("BENCH level.bare_box2d_mean %.2f us\n", bare.mean);
    std::printf("BENCH level.bare_box2d_p99 %.2f us\n", bare.p99);
    std::printf("BENCH level.ratio_engine_bare_mean %.3f ratio\n", engineStats.mean / bare.mean);
    std::printf("BENCH level.ratio_engine_bare_p99 %.3f ratio\n", engineStats.p99 / bare.p99);
    return 0;
}
