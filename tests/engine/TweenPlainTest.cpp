// Plain one-shot float tweens (no target, one loop, no per-frame callbacks) advance on a short
// path of their own; these pin that it is the same tween as the fully tracked one: the same
// values to the bit, and every handle operation seeing and steering it mid-flight.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/TweenFixture.h"

using engine::Ease;
using engine::Tween;
using engine::Tweens;
using engine::UpdateMode;

namespace {

class TweenPlainTest : public TweenFixture {};

struct PlainCase {
    const char* name;
    Ease ease;
    float delay;
    UpdateMode mode;
};

void PrintTo(const PlainCase& c, std::ostream* os) {
    *os << c.name;
}

class PlainMatchesTracked : public TweenPlainTest, public ::testing::WithParamInterface<PlainCase> {};

// The same tween twice: one plain, one kept on the full path by an update callback.
TEST_P(PlainMatchesTracked, FrameByFrameToTheBit) {
    const PlainCase& c = GetParam();
    float plain = 3, tracked = 3;
    int plainCompletes = 0, trackedCompletes = 0;
    auto make = [&](float* value, int* completes) {
        return Tweens::Float([value] { return *value; }, [value](float x) { *value = x; }, -7.25f, 0.9f)
            .SetEase(c.ease)
            .SetDelay(c.delay)
            .SetUpdate(c.mode)
            .OnComplete([completes] { ++*completes; });
    };
    make(&plain, &plainCompletes);
    make(&tracked, &trackedCompletes).OnUpdate([] {});
    engine::Time::SetTimeScale(0.75f);
    uint32_t seed = 12345;
    for (int frame = 0; frame < 120; ++frame) {
        seed = seed * 1664525u + 1013904223u;
        Tick(0.004f + static_cast<float>(seed >> 24) / 255.0f * 0.03f);  // uneven frames
        ASSERT_EQ(plain, tracked) << "frame " << frame;
        ASSERT_EQ(plainCompletes, trackedCompletes) << "frame " << frame;
    }
    EXPECT_EQ(plain, -7.25f);
    EXPECT_EQ(plainCompletes, 1);
    engine::Time::SetTimeScale(1);
}

const PlainCase kPlainCases[] = {
    {"OutQuad", Ease::OutQuad, 0, UpdateMode::Normal},
    {"InOutCubicDelayed", Ease::InOutCubic, 0.3f, UpdateMode::Normal},
    {"LinearUnscaled", Ease::Linear, 0.1f, UpdateMode::Unscaled},
    {"InQuadOnThePhysicsStep", Ease::InQuad, 0.05f, UpdateMode::Fixed},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlainMatchesTracked, ::testing::ValuesIn(kPlainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenPlainTest, HandlesSeeAndSteerItMidFlight) {
    float value = 0;
    Tween tween =
        Tweens::Float([&] { return value; }, [&](float x) { value = x; }, 10, 1).SetEase(Ease::Linear);
    AdvanceFrames(30);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f) << "its clock, read through the handle";
    EXPECT_NEAR(value, 5, 1e-3f);
    tween.Pause();
    AdvanceFrames(30);
    EXPECT_NEAR(value, 5, 1e-3f) << "paused";
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    tween.Play();
    AdvanceFrames(6);
    EXPECT_NEAR(value, 6, 1e-3f);
    tween.Complete();
    EXPECT_EQ(value, 10) << "completing lands on the end";
    EXPECT_FALSE(tween.IsActive());

    float other = 0;
    Tween killed = Tweens::Float([&] { return other; }, [&](float x) { other = x; }, 10, 1);
    AdvanceFrames(10);
    const float at = other;
    EXPECT_GT(at, 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
    AdvanceFrames(10);
    EXPECT_EQ(other, at) << "killed tweens stop where they are";
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenPlainTest, ItsOwnSetterMayCompleteOrKillIt) {
    // One pointer of captures, as plain setters have.
    struct Watch {
        float value = 0;
        int sets = 0;
        int stopAt = 0;
        bool kill = false;
        Tween tween;
    };
    for (bool kill : {false, true}) {
        Watch w;
        w.stopAt = 5;
        w.kill = kill;
        w.tween = Tweens::Float([p = &w] { return p->value; },
                                [p = &w](float x) {
                                    p->value = x;
                                    if (++p->sets != p->stopAt) return;
                                    if (p->kill)
                                        p->tween.Kill();
                                    else
                                        p->tween.Complete();
                                },
                                10, 1);
        AdvanceFrames(10);
        EXPECT_FALSE(w.tween.IsActive());
        if (kill) {
            EXPECT_EQ(w.sets, 5) << "killed in its own setter: no more sets";
            EXPECT_LT(w.value, 10);
        } else {
            EXPECT_EQ(w.sets, 6)
                << "a completion asked for by the setter comes after its update: one set more";
            EXPECT_EQ(w.value, 10);
        }
    }
}

// Many plain tweens with one kind of setter advance together; a setter that reaches into the
// others (kills one, completes one, reads clocks) must see and do what it would on the full path,
// where every tween is advanced and set before the next one moves.
TEST_F(TweenPlainTest, SettersThatReachIntoTheirNeighboursSeeWhatTheFullPathShows) {
    struct Scene {
        std::vector<Tween> tweens;
        std::vector<float> values = std::vector<float>(8, 0);
        std::vector<std::string> log;
        int frame = 0;
    };
    auto play = [this](bool tracked) {
        Scene scene;
        for (int i = 0; i < 8; ++i) {
            Tween t = Tweens::Float([s = &scene, i] { return s->values[i]; },
                                    [s = &scene, i](float x) {
                                        s->values[i] = x;
                                        s->log.push_back(std::to_string(i) + "=" + std::to_string(x));
                                        if (i != 2) return;
                                        if (s->frame == 3) s->tweens[3].Kill();
                                        if (s->frame == 4) s->tweens[6].Complete();
                                        s->log.push_back("1@" + std::to_string(s->tweens[1].Elapsed()) +
                                                         " 5@" + std::to_string(s->tweens[5].Elapsed()));
                                    },
                                    10.0f + static_cast<float>(i), 1.0f + 0.1f * static_cast<float>(i));
            t.SetEase(i == 7 ? Ease::InCubic : Ease::OutQuad);  // the last one sets with another ease
            if (tracked) t.OnUpdate([] {});
            scene.tweens.push_back(t);
        }
        for (scene.frame = 0; scene.frame < 8; ++scene.frame) AdvanceFrames(1);
        return scene.log;
    };
    const std::vector<std::string> tracked = play(true);
    Tweens::KillAll();
    AdvanceFrames(1);
    const std::vector<std::string> plain = play(false);
    ASSERT_FALSE(tracked.empty());
    EXPECT_EQ(plain, tracked);
}

TEST_F(TweenPlainTest, ASetterThatCountsInItsCapturesKeepsCountingAcrossQueries) {
    std::vector<int> seen;
    Tween tween = Tweens::VirtualFloat(0, 1, 1, [n = 0, &seen](float) mutable { seen.push_back(++n); });
    AdvanceFrames(3);
    (void)tween.Elapsed();  // the tween is looked at between frames
    AdvanceFrames(2);
    (void)tween.IsPlaying();
    AdvanceFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
