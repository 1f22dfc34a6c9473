/*
 * Checks when a particle system emits, how long its particles live and when it counts as finished,
 * counted in frames at 60 a second. A system is alive while it can still emit or a particle
 * remains, and by default its children count as well. Systems are either built by hand, with their
 * values set before Play, or spawned from shipped descriptions. Stop ends emission but lets living
 * particles run out their time.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "tests/support/engine/EngineTest.h"

using engine::ParticleSystem;

namespace {

class AnimParticleTest : public EngineTest {
protected:
    // Times are in seconds. The values are set before Play, which emits the first burst at once
    // when there is no delay.
    ParticleSystem* MakeSystem(float duration, float lifetime, float delay, bool looping, int burst = 10) {
        auto* system = engine::Runtime::Instance().Root()->AddChild("Fx")->AddComponent<ParticleSystem>();
        system->duration = duration;
        system->startLifetime = lifetime;
        system->startDelay = delay;
        system->looping = looping;
        system->burstCount = burst;
        system->Play();
        return system;
    }
};

// Checks at frames after Play (60 frames a second): how many particles live and whether the
// system is still alive.
struct Check {
    int frame;
    int particles;
    bool alive;
};
// One timeline: the settings, an optional stop and the states expected at given frames. The checks
// must be in rising frame order, as the test only steps forward.
struct Lifetime {
    const char* name;
    float duration;
    float lifetime;
    float delay;
    bool looping;
    int stopAtFrame;  // -1: never stopped
    std::vector<Check> checks;
    friend void PrintTo(const Lifetime& c, std::ostream* os) { *os << c.name; }
};

class AnimParticleLifetimeTest : public AnimParticleTest, public ::testing::WithParamInterface<Lifetime> {};

TEST_P(AnimParticleLifetimeTest, AliveWhileEmittingOrAnyParticleLives) {
    const Lifetime& c = GetParam();
    ParticleSystem* system = MakeSystem(c.duration, c.lifetime, c.delay, c.looping);
    int frame = 0;
    for (const Check& check : c.checks) {
        while (frame < check.frame) {
            // Stops after that many frames have run and before the next one, so a stop at 120 is
            // first seen by a check at 121.
            if (frame == c.stopAtFrame) system->Stop();
            AdvanceFrames(1);
            ++frame;
        }
        EXPECT_EQ(system->ParticleCount(), check.particles) << "frame " << check.frame;
        EXPECT_EQ(system->IsAlive(), check.alive) << "frame " << check.frame;
    }
}

// Seconds times 60 give the frames. A life of 0.8 s ends at frame 48, so 47 still shows ten
// particles. A delay of 0.3 s puts the burst at 18, and 0.5 s of life ends it at 48. The looping
// system bursts at 0, 30 and 60, each burst living 72 frames: three live at 60, but at 78 the
// first is gone and 20 remain. Stopped at 120, the last burst ends at 192. A stop at frame 10,
// before the delay of 30 frames is over, means that nothing is ever emitted.
INSTANTIATE_TEST_SUITE_P(
    Bursts, AnimParticleLifetimeTest,
    ::testing::Values(
        // Emission outlasts the particles: alive to the end of the duration.
        Lifetime{"EmissionLongerThanLife",
                 1.0f,
                 0.8f,
                 0,
                 false,
                 -1,
                 {{0, 10, true}, {47, 10, true}, {48, 0, true}, {59, 0, true}, {60, 0, false}}},
        // Particles outlast the emission.
        Lifetime{"LifeLongerThanEmission",
                 0.5f,
                 1.2f,
                 0,
                 false,
                 -1,
                 {{30, 10, true}, {71, 10, true}, {72, 0, false}}},
        Lifetime{"StartDelay",
                 0.5f,
                 0.5f,
                 0.3f,
                 false,
                 -1,
                 {{17, 0, true}, {18, 10, true}, {47, 10, true}, {48, 0, false}}},
        // Bursts every 0.5 s living 1.2 s: two or three alive at once.
        Lifetime{"LoopingOverlaps",
                 0.5f,
                 1.2f,
                 0,
                 true,
                 -1,
                 {{29, 10, true}, {30, 20, true}, {60, 30, true}, {78, 20, true}, {600, 30, true}}},
        // Stopped at 2 s (just after the burst at 2.0): that burst lives out its 1.2 s.
        Lifetime{
            "LoopingStopped", 0.5f, 1.2f, 0, true, 120, {{121, 30, true}, {191, 10, true}, {192, 0, false}}},
        Lifetime{"StoppedBeforeTheDelay", 1.0f, 1.0f, 0.5f, false, 10, {{11, 0, false}, {40, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimParticleTest, PlayRestartsAFinishedSystem) {
    ParticleSystem* system = MakeSystem(0.5f, 0.5f, 0, false);
    // Emission and particles both end at frame 30, so the system is finished by now.
    AdvanceFrames(40);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_FALSE(system->IsPlaying());
    system->Play();
    EXPECT_TRUE(system->IsAlive());
    // No frame has run since Play, so the new burst comes from the call itself.
    EXPECT_EQ(system->ParticleCount(), 10);
}

TEST_F(AnimParticleTest, SpawnBuildsTheChildSystemsAndChildrenKeepItAlive) {
    engine::Node* fx = ParticleSystem::Spawn("Particles/sparkle", engine::Runtime::Instance().Root());
    ASSERT_NE(fx, nullptr);
    // The node is named after the last part of the path.
    EXPECT_EQ(fx->Name(), "sparkle");
    ASSERT_NE(fx->Find("glow"), nullptr);
    ASSERT_NE(fx->Find("dust"), nullptr);
    auto* root = fx->GetComponent<ParticleSystem>();
    auto* glow = fx->Find("glow")->GetComponent<ParticleSystem>();
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->startLifetime, 1.5f);
    EXPECT_TRUE(glow->IsPlaying());  // played when it was placed
    Advance(1.2);
    // With false the system answers for itself alone. At 1.2 s its own particles are gone while
    // those of "glow", living 1.5 s, still count for the default call below.
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive());
    // Brings the total to 1.6 s, past the life of "glow".
    Advance(0.4);
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(AnimParticleTest, StopWithChildrenStopsTheirEmissionToo) {
    engine::Node* fx = ParticleSystem::Spawn("Particles/ring", engine::Runtime::Instance().Root());
    ASSERT_NE(fx, nullptr);
    auto* ring = fx->GetComponent<ParticleSystem>();
    // Added by hand after the spawn, so Stop has to find the children there are when it is called.
    auto* child = fx->AddChild("extra")->AddComponent<ParticleSystem>();
    child->looping = true;
    child->duration = 0.5f;
    child->startLifetime = 0.2f;
    child->Play();
    Advance(1);
    ring->Stop();
    EXPECT_FALSE(child->IsEmitting());
    Advance(1.3);
    // The default call includes children, so a child still looping would keep this true for good.
    EXPECT_FALSE(ring->IsAlive());
}

TEST_F(AnimParticleTest, MissingDescriptionIsLoggedAndSpawnsNothing) {
    EXPECT_EQ(ParticleSystem::Spawn("Particles/none", engine::Runtime::Instance().Root()), nullptr);
    EXPECT_TRUE(LogContains("no description \"Particles/none\""));
    // A failed spawn must not leave an empty node behind under the parent.
    EXPECT_EQ(engine::Runtime::Instance().Root()->ChildCount(), 0u);
}

}  // namespace
