// The shipped level screen with 60 letter balls piled: 10 s of game time at 60 Hz without
// rendering, CPU time per frame of the whole game frame (board, panel, menu, zones, physics)
// against a bare Box2D world holding copies of the same 60 circles and walls, stepped the
// same way, from the same settled pile. Then the game frame alone over the 10 s after a
// refresh stirs the pile (a bare world has nothing that stirs it, so it has no counterpart).
// Both game phases also count the heap allocations their frames make.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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

// Ten words of six letters, one ball each; balls of 70 so that sixty fit the field.
LevelData SixtyBallLevel() {
    LevelData level;
    level.title = "Bench";
    const char* words[] = {"planet", "garden", "silver", "forest", "bright",
                           "castle", "window", "market", "golden", "thread"};
    for (const char* w : words) {
        std::vector<LetterData> balls;
        for (const char* c = w; *c; ++c) balls.push_back({std::string(1, *c), 70});
        level.details.Set(w, balls);
        level.words.push_back(w);
    }
    return level;
}

// The level screen's Box2D world, once its balls have dropped.
b2World* StartLevel() {
    // One pile every run: the drop positions come from the seeded generator.
    engine::Random::Seed(20261223);
    engine::PhysicsSystem::Instance();
    Layouts::RegisterAll();
    if (!InitBaseData::LoadContent()) return nullptr;
    Global::ltLevels[0] = SixtyBallLevel();
    Global::nCurLevel = 0;
    LoadMgr::LoadNode("GameScene");
    for (int i = 0; i < 60 * 18; ++i) engine::Runtime::Instance().Tick(kFrame);  // drop and settle
    BallBase* board = Global::pMain ? Global::pMain->pBallCtrl.Get() : nullptr;
    if (!board || board->ltItem.size() != kBalls) return nullptr;
    auto* scene = Global::pMain->GetNode()->GetComponent<engine::PhysicsScene>();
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

// The frame times, and in `allocations` the heap allocations of all the frames together.
FrameStats RunGame(int frames, long& allocations) {
    std::vector<double> us(static_cast<size_t>(frames));
    allocations = AllocationsDuring([&] {
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            engine::Runtime::Instance().Tick(kFrame);
            us[static_cast<size_t>(i)] =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        }
    });
    return FrameStats::Of(us);
}

FrameStats RunBare(b2World& world, int frames) {
    std::vector<double> us;
    double accumulator = 0;
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        accumulator += kFrame;
        while (accumulator + 1e-9 >= 0.02) {
            world.Step(0.02f, engine::PhysicsWorld::kDefaultVelocityIterations,
                       engine::PhysicsWorld::kDefaultPositionIterations);
            accumulator -= 0.02;
        }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return FrameStats::Of(us);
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

}  // namespace

int main() {
    engine::Log::SetEcho(false);
    b2World* world = StartLevel();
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
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetSleepingAllowed(false);
    b2World restCopy(gravity);
    CopySolids(*world, restCopy);
    long restAllocations = 0, stirAllocations = 0;
    FrameStats restGame = RunGame(kFrames, restAllocations);
    FrameStats restBare = RunBare(restCopy, kFrames);
    auto awakeIn = [](const b2World& w) {
        int n = 0;
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
            n += b->GetType() == b2_dynamicBody && b->IsAwake();
        return n;
    };
    std::printf("after 10 s: %d balls awake in the game, %d in the bare copy\n", awakeIn(*world),
                awakeIn(restCopy));

    DispatcherMgr::Emit("ContinueForce");
    FrameStats stirGame = RunGame(kFrames, stirAllocations);

    std::printf("%d balls in the shipped level screen, %d frames of 1/60 s, no rendering\n", kBalls, kFrames);
    Report("the settled pile (kept awake):", "rest", restGame, restBare);
    std::printf("the 10 s after a refresh:\n  game frame:  mean %.1f us, p99 %.1f us\n", stirGame.mean,
                stirGame.p99);
    std::printf("BENCH level_scene.stir_game_mean %.2f us\n", stirGame.mean);
    std::printf("BENCH level_scene.stir_game_p99 %.2f us\n", stirGame.p99);
    std::printf("heap allocations per frame: %.2f at rest, %.2f after the refresh\n",
                static_cast<double>(restAllocations) / kFrames,
                static_cast<double>(stirAllocations) / kFrames);
    std::printf("BENCH level_scene.rest_allocs_per_frame %.2f count\n",
                static_cast<double>(restAllocations) / kFrames);
    std::printf("BENCH level_scene.stir_allocs_per_frame %.2f count\n",
                static_cast<double>(stirAllocations) / kFrames);
    return 0;
}
