/*
 * Runs AudioSource against the real SDL_mixer backend and compares the mixer's channel counts with
 * the state of the sources. Set-up closes the device, selects the disk driver through the
 * environment and writes a long and a short silent file; each test then opens the device itself,
 * makes sources and plays them. The environment has to be set before the device opens, since the
 * driver is chosen at that point.
 */
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "tests/support/WavFile.h"
#include "tests/support/engine/EngineTest.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
namespace fs = std::filesystem;

namespace {

// SDL's disk driver is a real output device that writes to a file, so the mixer backend can
// be exercised where there is no sound card: the sources must keep the same state as with the
// null backend while the mixer's channels follow them.
class AudioMixerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("letterfall-mixer-" + std::to_string(getpid()));
        fs::create_directories(root);
        const char* driver = getenv("SDL_AUDIODRIVER");
        // Copied into a string before setenv is called, because changing the environment may
        // invalidate the pointer from getenv. An empty string stands for no previous setting.
        previousDriver = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (root / "out.raw").c_str(), 1);
        AudioDevice::Close();
        // 240000 frames at 8000 Hz are 30 s, so this clip does not run out during the channel
        // checks. The short one is 4000 / 8000 = 0.5 s.
        WriteSilentWav(root / "Audio" / "long.wav", 8000, 1, 16, 8000 * 30);
        WriteSilentWav(root / "Audio" / "short.wav", 8000, 1, 16, 4000);
        engine::Resources::SetRoot(root);
    }
    // The device is closed first, since it holds the output file in the folder that is deleted
    // last. The old driver setting is put back so later tests in the process choose as before.
    void TearDown() override {
        AudioDevice::Close();
        if (previousDriver.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", previousDriver.c_str(), 1);
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    AudioSource* MakeSource(const char* name, const char* clip) {
        auto* source = engine::Runtime::Instance().Root()->AddChild(name)->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(clip));
        return source;
    }
    fs::path root;
    std::string previousDriver;
};

// The argument -1 asks SDL_mixer about all channels together. A paused channel still counts as
// playing there, so pausing shows only in Mix_Paused, while Stop lowers the playing count.
TEST_F(AudioMixerTest, ChannelsFollowTheSources) {
    ASSERT_EQ(AudioDevice::Open(), AudioDevice::Backend::Mixer);
    EXPECT_TRUE(LogContains("SDL_mixer on the disk driver"));
    AudioSource* a = MakeSource("a", "Audio/long");
    AudioSource* b = MakeSource("b", "Audio/long");
    ASSERT_NE(a->Clip(), nullptr);
    EXPECT_NEAR(a->Clip()->Length(), 30.0f, 1e-4);
    a->Play();
    b->Play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    a->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    a->UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    b->Stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    engine::Node::Destroy(a->GetNode());
    // The destroyed node's channel is checked after a frame has run, not directly after Destroy.
    AdvanceFrames(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(LogContains("cannot"));
}

// 0.5 s is 30 frames: the source still plays after 29 and is done after one more. Its channel must
// be free on that same frame, whatever the mixer has output by then.
TEST_F(AudioMixerTest, AOneShotEndsOnTheSameFrameAsWithoutADevice) {
    ASSERT_EQ(AudioDevice::Open(), AudioDevice::Backend::Mixer);
    AudioSource* source = MakeSource("s", "Audio/short");  // 0.5 s
    source->Play();
    AdvanceFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    AdvanceFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Walks one source through mixer, null backend, closed device and mixer again. The clip is loaded
// once and kept, so Play in the last session must work with a clip that was loaded in the first.
TEST_F(AudioMixerTest, ClosingTheDeviceLeavesClipsAndSourcesUsable) {
    ASSERT_EQ(AudioDevice::Open(), AudioDevice::Backend::Mixer);
    AudioSource* source = MakeSource("s", "Audio/long");
    source->Play();
    AudioDevice::OpenNull();
    EXPECT_EQ(AudioDevice::Current(), AudioDevice::Backend::Null);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    AudioDevice::Close();
    ASSERT_EQ(AudioDevice::Open(), AudioDevice::Backend::Mixer);
    source->Play();  // a fresh channel and fresh samples in the new session
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
