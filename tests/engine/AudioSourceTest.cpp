/*
 * Checks the playback state of AudioSource on the null backend, where frames alone move the clip
 * forward. The fixture adds one source to the tree; the tests play clips made from just a name and
 * a length, advance frames and read playing state, clip time and the device's count of active
 * sources. Delay, pause, stop, looping, deactivation, destruction and copying are covered in turn.
 * The last test stands apart from the fixture and checks which backend the device picks for SDL's
 * dummy driver.
 */
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/engine/EngineTest.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioDevice::OpenNull();
        node = engine::Runtime::Instance().Root()->AddChild("Speaker");
        source = node->AddComponent<AudioSource>();
    }
    // The order matters: setting a clip stops the source, and the loop flag is read when Play is
    // called, so Play has to come last.
    void PlayClip(float length, bool loop, float delay = 0) {
        source->SetClip(AudioClip::Create("clip", length));
        source->SetLoop(loop);
        source->Play(delay);
    }

    engine::Node* node = nullptr;
    AudioSource* source = nullptr;
};

// Where a source stands after a number of frames: the clip's own time runs with real time.
struct Timeline {
    const char* name;
    float length;
    bool loop;
    // Counted in seconds before the clip begins. The source already counts as playing during the
    // wait, with its time at 0.
    float delay;
    int frames;
    bool playing;
    float time;
    friend void PrintTo(const Timeline& c, std::ostream* os) { *os << c.name; }
};

class AudioSourceTimelineTest : public AudioSourceTest, public ::testing::WithParamInterface<Timeline> {};

// A source that waits for its delay is active for the device as well, so the count follows the
// playing flag and not the clip time.
TEST_P(AudioSourceTimelineTest, StateAfterFrames) {
    const Timeline& c = GetParam();
    PlayClip(c.length, c.loop, c.delay);
    AdvanceFrames(c.frames);
    EXPECT_EQ(source->IsPlaying(), c.playing);
    EXPECT_NEAR(source->Time(), c.time, 1e-4);
    EXPECT_EQ(AudioDevice::ActiveSourceCount(), c.playing ? 1 : 0);
}

// A 0.5 s clip lasts 30 frames: it plays at 29 and is over at 30, with its time back at 0. The
// loop at frame 40 stands at 40 - 30 = 10. A delay of 0.25 s takes 15 frames, so frame 20 is 5
// frames into the clip and the end moves to 15 + 30 = 45.
INSTANTIATE_TEST_SUITE_P(
    NullBackend, AudioSourceTimelineTest,
    ::testing::Values(Timeline{"OneShotMidway", 0.5f, false, 0, 12, true, 12 * kFrame},
                      Timeline{"OneShotLastFrameBeforeEnd", 0.5f, false, 0, 29, true, 29 * kFrame},
                      Timeline{"OneShotEndsAfterItsLength", 0.5f, false, 0, 30, false, 0},
                      Timeline{"LoopWrapsAndGoesOn", 0.5f, true, 0, 40, true, 10 * kFrame},
                      Timeline{"DelayHoldsTheStart", 0.5f, false, 0.25f, 10, true, 0},
                      Timeline{"DelayThenPlays", 0.5f, false, 0.25f, 20, true, 5 * kFrame},
                      Timeline{"DelayCountsTowardsTheEnd", 0.5f, false, 0.25f, 45, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The clip lasts 60 frames. 20 have run before the pause, the 100 paused ones do not count, and 39
// + 1 more bring it to its end. Ending clears the paused flag too.
TEST_F(AudioSourceTest, PauseFreezesTheClipAndUnPauseGoesOnFromThere) {
    PlayClip(1.0f, false);
    AdvanceFrames(20);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    AdvanceFrames(100);  // longer than the whole clip
    EXPECT_NEAR(source->Time(), 20 * kFrame, 1e-4);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    AdvanceFrames(39);
    EXPECT_TRUE(source->IsPlaying());
    AdvanceFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
}

// Play on a running source starts over from 0. After Stop the time is 0 and stays there while
// further frames run.
TEST_F(AudioSourceTest, PlayRestartsAndStopRewinds) {
    PlayClip(1.0f, false);
    AdvanceFrames(30);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    AdvanceFrames(6);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    AdvanceFrames(6);
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(AudioDevice::ActiveSourceCount(), 0);
}

// With the time scale at 0 game time stands still, yet the clip moves 15 frames and ends at 30.
TEST_F(AudioSourceTest, RunsOnRealTimeWhateverTheTimeScale) {
    engine::Time::SetTimeScale(0);
    PlayClip(0.5f, false);
    AdvanceFrames(15);
    EXPECT_NEAR(source->Time(), 15 * kFrame, 1e-4);
    AdvanceFrames(15);
    EXPECT_FALSE(source->IsPlaying());
}

// The delay is 30 frames and 15 have passed before the pause. After it, 14 more make 29, so the
// clip has not begun; two more make 31, one frame into the clip.
TEST_F(AudioSourceTest, PausedWhileScheduledKeepsTheDelay) {
    PlayClip(0.5f, false, 0.5f);
    AdvanceFrames(15);
    source->Pause();
    AdvanceFrames(60);
    source->UnPause();
    AdvanceFrames(14);
    EXPECT_EQ(source->Time(), 0.0f);
    AdvanceFrames(2);
    EXPECT_NEAR(source->Time(), kFrame, 1e-4);
}

// Deactivating stops the source instead of pausing it, so activating the node again does not bring
// the sound back, even for a loop.
TEST_F(AudioSourceTest, DeactivatingTheNodeStopsTheSource) {
    PlayClip(5.0f, true);
    AdvanceFrames(3);
    node->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::ActiveSourceCount(), 0);
    node->SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
}

// The running play keeps the flag it started with and ends at frame 30. The next one loops, so it
// still plays after 45 frames, longer than the clip.
TEST_F(AudioSourceTest, TheLoopFlagAppliesFromTheNextPlay) {
    PlayClip(0.5f, false);
    source->SetLoop(true);
    AdvanceFrames(30);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    AdvanceFrames(45);
    EXPECT_TRUE(source->IsPlaying());
}

// The old clip is 5 s long and could not have ended by itself, so the stop comes from SetClip.
TEST_F(AudioSourceTest, ChangingTheClipStopsWhatPlays) {
    PlayClip(5.0f, false);
    source->SetClip(AudioClip::Create("other", 5.0f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "other");
}

TEST_F(AudioSourceTest, RefusesToPlayWithoutAClipOrWhileInactive) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(LogContains("has no clip"));

    // This source has a clip but its node is outside the tree, so Play leaves it silent and
    // unregistered with the device.
    auto detached = engine::Node::Create("Detached");
    auto* idle = detached->AddComponent<AudioSource>();
    idle->SetClip(AudioClip::Create("clip", 1.0f));
    idle->Play();
    EXPECT_FALSE(idle->IsPlaying());
    EXPECT_EQ(AudioDevice::ActiveSourceCount(), 0);
}

// The source goes away with its node, so the fixture's pointers are not used after this; only the
// device's count is read.
TEST_F(AudioSourceTest, DestroyingAPlayingSourceLeavesTheDeviceClean) {
    PlayClip(5.0f, true);
    engine::Node::Destroy(node);
    AdvanceFrames(2);
    EXPECT_EQ(AudioDevice::ActiveSourceCount(), 0);
}

// The copy shares the same clip object and takes over loop and volume, but starts out silent. The
// original goes on playing.
TEST_F(AudioSourceTest, CopyKeepsSettingsButNotPlayback) {
    PlayClip(5.0f, true);
    source->SetVolume(0.25f);
    AdvanceFrames(10);
    engine::Node* copy = engine::Node::Instantiate(*node, engine::Runtime::Instance().Root());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Clip(), source->Clip());
    EXPECT_TRUE(copied->Loop());
    EXPECT_FLOAT_EQ(copied->Volume(), 0.25f);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_TRUE(source->IsPlaying());
}

// Uses no fixture, so it creates its own engine context with in-memory storage. The device is
// closed first so that Open makes a new choice of backend under the changed driver setting.
TEST(AudioDeviceTest, DummyDriverMeansTheNullBackendAndSaysSo) {
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);
    engine::Log::SetEcho(false);
    std::string lines;
    // The sink writes into a local string by reference, so it has to be removed before the
    // function returns. The checks are non-fatal, which lets the clean-up at the end run even when
    // one fails.
    int sink = engine::Log::AddSink(
        [&](engine::Log::Level, std::string_view line) { lines += std::string(line) + "\n"; });
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(AudioDevice::Open(), AudioDevice::Backend::Null);
    EXPECT_EQ(AudioDevice::Current(), AudioDevice::Backend::Null);
    EXPECT_NE(lines.find("null backend"), std::string::npos) << lines;
    engine::Log::RemoveSink(sink);
    engine::Log::SetEcho(true);
}

}  // namespace
