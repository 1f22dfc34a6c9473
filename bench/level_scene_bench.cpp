// The shipped level screen with 60 letter balls piled: 10 s of game time at 60 Hz without
// rendering, CPU time per frame of the whole game frame (board, panel, menu, zones, physics)
// against a bare Box2D world holding copies of the same 60 circles and walls, stepped the
// same way (iterations and sub-steps), from the same settled pile, the two in alternating runs
// of 100 frames. Then the game frame alone over the 10 s after a refresh stirs the pile (a bare
// world has nothing that stirs it, so it has no counterpart), with the Box2D steps its sub-steps
// took.
// Both game phases also count the heap allocations their frames make.
//
// Then a scaling table: the level screen at 20, 60 and 120 balls (ball size scaled so the pile
// covers the same area), each settled pile kept awake as above: the game frame, the time inside
// Box2D's step in that frame (the game's own world, trigger zones and all), and the engine's
// overhead per ball (the difference, shared out over the balls).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "bench/AllocationCount.h"
#include "bench/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "layouts/Layouts.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 600;  // 10 s at 60 Hz
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBalls = 60;

// `balls` letters in words of six (five for 20 balls), one ball each. Sixty balls of 70 fit
// the field; other counts get the size that covers the same area.
LevelData BenchLevel(int balls) {
    LevelData level;
    level.title = "Bench";
    const char* words[] = {"planet", "garden", "silver", "forest", "bright", "castle", "window",
                           "market", "golden", "thread", "orange", "purple", "yellow", "bridge",
                           "candle", "dragon", "flower", "ginger", "hunter", "island"};
    const size_t length = balls % 6 == 0 ? 6 : 5;
    const int size = static_cast<int>(std::lround(70.0 * std::sqrt(60.0 / balls)));
    for (size_t w = 0; w * length < static_cast<size_t>(balls) && w < std::size(words); ++w) {
        const std::string word = std::string(words[w]).substr(0, length);
        std::vector<LetterData> letters;
        for (char c : word) letters.push_back({std::string(1, c), size});
        level.details.Set(word, letters);
        level.words.push_back(word);
    }
    return level;
}

// The level screen's Box2D world, once its balls have dropped.
b2World* StartLevel(int balls) {
    // One pile every run: the drop positions come from the seeded generator.
    engine::Random::Seed(20261223);
    engine::PhysicsSystem::Instance();
    Layouts::RegisterAll();
    if (!InitBaseData::LoadContent()) return nullptr;
    Global::ltLevels()[0] = BenchLevel(balls);
    Global::nCurLevel() = 0;
    LoadMgr::LoadNode("GameScene");
    // Drop (one ball every spawn interval) and settle.
    const int settleFrames = static_cast<int>((balls * BallBase::kSpawnInterval + 6) * 60);
    for (int i = 0; i < settleFrames; ++i) engine::Runtime::Instance().Tick(kFrame);
    BallBase* board = Global::pMain() ? Global::pMain()->pBallCtrl.Get() : nullptr;
    if (!board || board->ltItem.size() != static_cast<size_t>(balls)) return nullptr;
    auto* scene = Global::pMain()->GetNode()->GetComponent<engine::PhysicsScene>();
    return scene ? scene->World().Native() : nullptr;
}

// A bare copy of `from`: every body with its state and its solid fixtures (the game's trigger
// zones are left out).
void CopySolids(const b2World& from, b2World& to) {
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.bullet = body->IsBullet();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.allowSleep = body->IsSleepingAllowed();
        b2Body* copy = nullptr;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            if (!copy) copy = to.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.filter = f->GetFilterData();
            fixture.shape = f->GetShape();
            fixture.density = f->GetDensity();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            copy->CreateFixture(&fixture);
        }
        if (copy && def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            copy->SetMassData(&mass);
        }
    }
}

// Appends each frame's time to `us`; returns the heap allocations of the frames together.
long RunGame(int frames, std::vector<double>& us) {
    us.reserve(us.size() + static_cast<size_t>(frames));
    return AllocationsDuring([&] {
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            engine::Runtime::Instance().Tick(kFrame);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    });
}

FrameStats RunGame(int frames, long& allocations) {
    std::vector<double> us;
    allocations = RunGame(frames, us);
    return FrameStats::Of(us);
}

// A bare world stepped as the game's world `like` is: the same iterations and the same
// sub-steps, on a clock of its own carried from one run of frames to the next.
struct BareWorld {
    b2World& world;
    const engine::PhysicsWorld& like;
    double accumulator = 0;
};

// Appends each frame's time to `us`.
void RunBare(BareWorld& bare, int frames, std::vector<double>& us) {
    bare.world.SetAutoClearForces(false);
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        bare.accumulator += kFrame;
        while (bare.accumulator + 1e-9 >= 0.02) {
            const int subSteps = bare.like.SubSteps().Count(bare.world, 0.02f);
            for (int s = 0; s < subSteps; ++s)
                bare.world.Step(0.02f / static_cast<float>(subSteps), bare.like.VelocityIterations(),
                                bare.like.PositionIterations());
            bare.world.ClearForces();
            bare.accumulator -= 0.02;
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
}

void Report(const char* label, const char* key, FrameStats game, FrameStats bare) {
    std::printf(
        "%s\n  game frame:  mean %.1f us, p99 %.1f us\n  bare Box2D:  mean %.1f us, p99 %.1f us\n"
        "  ratio game / bare: mean %.2f, p99 %.2f\n",
        label, game.mean, game.p99, bare.mean, bare.p99, game.mean / bare.mean, game.p99 / bare.p99);
    std::printf("BENCH level_scene.%s_game_mean %.2f us\n", key, game.mean);
    std::printf("BENCH level_scene.%s_game_p99 %.2f us\n", key, game.p99);
    std::printf("BENCH level_scene.%s_bare_mean %.2f us\n", key, bare.mean);
    std::printf("BENCH level_scene.%s_bare_p99 %.2f us\n", key, bare.p99);
    std::printf("BENCH level_scene.%s_ratio_mean %.3f ratio\n", key, game.mean / bare.mean);
}

// Every body of `world` stays awake from now on.
void KeepAwake(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetSleepingAllowed(false);
}

struct ScaleRow {
    int balls = 0;
    FrameStats game;
    double box2dMean = 0;  // us per frame inside Box2D's step, measured in the game
};

// One row of the scaling table, in a fresh process state.
bool MeasureScale(int balls, ScaleRow& row) {
    GameContext context(GameContext::Storage::InMemory);
    engine::Log::SetEcho(false);
    b2World* world = StartLevel(balls);
    if (!world) {
        std::fprintf(stderr, "level_scene_bench: the level screen did not start with %d balls\n", balls);
        return false;
    }
    KeepAwake(*world);
    const engine::PhysicsWorld& physics =
        Global::pMain()->GetNode()->GetComponent<engine::PhysicsScene>()->World();
    const double before = physics.Box2DSeconds();
    long allocations = 0;
    row.balls = balls;
    row.game = RunGame(kFrames, allocations);
    row.box2dMean = (physics.Box2DSeconds() - before) * 1e6 / kFrames;
    return true;
}

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    {
        // The shipped level in a game context of its own; each row of the scaling table below
        // gets a fresh one.
        GameContext context(GameContext::Storage::InMemory);
        b2World* world = StartLevel(kBalls);
        if (!world) {
            std::fprintf(stderr, "level_scene_bench: the level screen did not start with %d balls\n", kBalls);
            return 1;
        }
        const b2Vec2 gravity = world->GetGravity();
        int awake = 0, dynamic = 0;
        for (const b2Body* b = world->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody) ++dynamic, awake += b->IsAwake();
        std::printf("settled pile: %d dynamic bodies, %d awake\n", dynamic, awake);

        // Kept awake on both sides, so both step sixty live bodies every frame (left alone, the two
        // piles fall asleep at different moments and the figures would weigh sleep, not work).
        KeepAwake(*world);
        b2World restCopy(gravity);
        CopySolids(*world, restCopy);
        long restAllocations = 0, stirAllocations = 0;
        // In alternating runs of 100 frames: the machine's speed drifts, and a drift between a
        // whole game run and a whole bare run would show in the ratio as a cost of either.
        BareWorld bare{restCopy, Global::pMain()->GetNode()->GetComponent<engine::PhysicsScene>()->World()};
        constexpr int kRuns = 6;
        std::vector<double> restGameUs, restBareUs;
        for (int run = 0; run < kRuns; ++run) {
            restAllocations += RunGame(kFrames / kRuns, restGameUs);
            RunBare(bare, kFrames / kRuns, restBareUs);
        }
        const FrameStats restGame = FrameStats::Of(restGameUs), restBare = FrameStats::Of(restBareUs);
        // Box2D updates every one of its contacts each step (the static trigger zones make none;
        // the two piles have moved apart by now, so the counts differ a little).
        std::printf("Box2D contacts at rest: %d in the game, %d in the bare copy\n", world->GetContactCount(),
                    restCopy.GetContactCount());
        auto awakeIn = [](const b2World& w) {
            int n = 0;
            for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
                n += b->GetType() == b2_dynamicBody && b->IsAwake();
            return n;
        };
        std::printf("after 10 s: %d balls awake in the game, %d in the bare copy\n", awakeIn(*world),
                    awakeIn(restCopy));

        const engine::PhysicsWorld& physics =
            Global::pMain()->GetNode()->GetComponent<engine::PhysicsScene>()->World();
        DispatcherMgr::Emit("ContinueForce");
        const int64_t stepsBefore = physics.StepCount(), box2dStepsBefore = physics.Box2DStepCount();
        FrameStats stirGame = RunGame(kFrames, stirAllocations);
        const double box2dStepsPerStep = static_cast<double>(physics.Box2DStepCount() - box2dStepsBefore) /
                                         static_cast<double>(physics.StepCount() - stepsBefore);

        std::printf("%d balls in the shipped level screen, %d frames of 1/60 s, no rendering\n", kBalls,
                    kFrames);
        Report("the settled pile (kept awake):", "rest", restGame, restBare);
        std::printf("the 10 s after a refresh:\n  game frame:  mean %.1f us, p99 %.1f us\n", stirGame.mean,
                    stirGame.p99);
        std::printf("  Box2D steps per physics step (sub-steps): %.2f\n", box2dStepsPerStep);
        std::printf("BENCH level_scene.stir_game_mean %.2f us\n", stirGame.mean);
        std::printf("BENCH level_scene.stir_game_p99 %.2f us\n", stirGame.p99);
        std::printf("heap allocations per frame: %.2f at rest, %.2f after the refresh\n",
                    static_cast<double>(restAllocations) / kFrames,
                    static_cast<double>(stirAllocations) / kFrames);
        std::printf("BENCH level_scene.rest_allocs_per_frame %.2f count\n",
                    static_cast<double>(restAllocations) / kFrames);
        std::printf("BENCH level_scene.stir_allocs_per_frame %.2f count\n",
                    static_cast<double>(stirAllocations) / kFrames);
    }

    std::printf(
        "scaling with the ball count (settled pile kept awake, same covered area), mean per frame:\n");
    std::printf("%6s %14s %22s %22s\n", "balls", "game frame us", "Box2D step in game us",
                "engine us per ball");
    for (int balls : {20, 60, 120}) {
        ScaleRow row;
        if (!MeasureScale(balls, row)) return 1;
        const double perBall = (row.game.mean - row.box2dMean) / balls;
        std::printf("%6d %14.1f %22.1f %22.3f\n", balls, row.game.mean, row.box2dMean, perBall);
        std::printf("BENCH level_scene.scale_%d_game_mean %.2f us\n", balls, row.game.mean);
        std::printf("BENCH level_scene.scale_%d_box2d_in_game_mean %.2f us\n", balls, row.box2dMean);
        std::printf("BENCH level_scene.scale_%d_engine_per_ball %.3f us\n", balls, perBall);
    }
    return 0;
}
