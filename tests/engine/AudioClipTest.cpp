/*
 * Checks that AudioClip finds a sound file by its path without extension, reads its length and
 * shares one clip per path. Each test gets its own temporary resource folder, writes small WAV or
 * Ogg files into it and then loads them, with the null audio device open so no sound hardware is
 * needed. Files must be written before Load, and the resource root must point at the folder by
 * then.
 */
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/resources/Resources.h"
#include "tests/support/WavFile.h"
#include "tests/support/engine/EngineTest.h"

using engine::AudioClip;
namespace fs = std::filesystem;

namespace {

class AudioClipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioDevice::OpenNull();
        // Process id and test name keep parallel runs apart. A folder left by an earlier run with
        // the same id is removed first, so a stale file cannot satisfy a Load.
        root = fs::temp_directory_path() / ("letterfall-audio-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Audio");
        engine::Resources::SetRoot(root);
    }
    // The engine is torn down before its resource folder is deleted.
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(root);
    }

    // A minimal Ogg Vorbis stream: the identification header page and one more page whose
    // granule position says how many samples the stream holds.
    void WriteOgg(const fs::path& file, uint32_t rate, uint64_t samples) {
        std::ofstream out(file, std::ios::binary);
        // Writes one Ogg page: the capture pattern, version 0, the flag byte, the granule
        // position, then stream serial, page sequence and checksum, with numbers in little-endian
        // order. The checksum is left at 0.
        auto page = [&](uint8_t type, uint64_t granule, uint32_t sequence, const std::vector<uint8_t>& body) {
            std::vector<uint8_t> h = {'O', 'g', 'g', 'S', 0, type};
            for (int i = 0; i < 8; ++i) h.push_back(static_cast<uint8_t>(granule >> (8 * i)));
            for (uint32_t v : {0x4c46u, sequence, 0u})
                for (int i = 0; i < 4; ++i) h.push_back(static_cast<uint8_t>(v >> (8 * i)));
            // One segment whose size fits in a single byte. That works for bodies under 255 bytes,
            // since 255 would mean the packet continues; the bodies here are 30 bytes and 1 byte.
            h.push_back(1);
            h.push_back(static_cast<uint8_t>(body.size()));
            out.write(reinterpret_cast<const char*>(h.data()), static_cast<std::streamsize>(h.size()));
            out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        };
        // The Vorbis identification header: packet type, the word vorbis, a four-byte version of 0
        // and two channels, followed by the sample rate. The resize fills the remaining fields
        // with zeros up to the header's fixed 30 bytes.
        std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
        for (int i = 0; i < 4; ++i) id.push_back(static_cast<uint8_t>(rate >> (8 * i)));
        id.resize(30, 0);
        page(2, 0, 0, id);
        // A middle page with half the count. A reader that stopped here would report about 0.375 s
        // for the 0.75 s file, so the test shows that the last page counts. The flags 2 and 4
        // around it mark the first and last page of the stream.
        page(0, samples / 2, 1, {0});
        page(4, samples, 2, {0});
    }

    fs::path root;
};

struct WavCase {
    const char* name;
    int rate;
    int channels;
    int bits;
    // Counts sample frames, one per channel set. The stereo row has 44100 frames at 44100 Hz, so 1
    // s; counting single samples would give 2 s.
    uint32_t frames;
    float seconds;
    friend void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }
};

class AudioClipWavTest : public AudioClipTest, public ::testing::WithParamInterface<WavCase> {};

// The path is passed without an extension and comes back unchanged, while the name is its last
// part.
TEST_P(AudioClipWavTest, LengthComesFromTheFile) {
    const WavCase& c = GetParam();
    WriteSilentWav(root / "Audio" / "tone.wav", c.rate, c.channels, c.bits, c.frames);
    auto clip = AudioClip::Load("Audio/tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Path(), "Audio/tone");
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipWavTest,
                         ::testing::Values(WavCase{"Mono16", 22050, 1, 16, 11025, 0.5f},
                                           WavCase{"Stereo16", 44100, 2, 16, 44100, 1.0f},
                                           WavCase{"Mono8", 8000, 1, 8, 2000, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioClipTest, OggLengthComesFromTheLastGranule) {
    WriteOgg(root / "Audio" / "music.ogg", 44100, 33075);
    auto clip = AudioClip::Load("Audio/music");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.75f, 1e-5);
}

// The lengths differ on purpose: 800 / 8000 = 0.1 s for the WAV and 1 s for the Ogg, so the length
// tells which file was read.
TEST_F(AudioClipTest, WavIsPreferredOverOgg) {
    WriteSilentWav(root / "Audio" / "both.wav", 8000, 1, 16, 800);
    WriteOgg(root / "Audio" / "both.ogg", 8000, 8000);
    auto clip = AudioClip::Load("Audio/both");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-5);
}

TEST_F(AudioClipTest, OneClipPerPathHoweverOftenItIsLoaded) {
    WriteSilentWav(root / "Audio" / "button.wav", 8000, 1, 16, 800);
    auto first = AudioClip::Load("Audio/button");
    auto second = AudioClip::Load("Audio/button");
    // Needed because two failed loads would both be null and pass the equality check.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST_F(AudioClipTest, MissingAndUnreadableClipsAreLoggedAndNull) {
    EXPECT_EQ(AudioClip::Load("Audio/none"), nullptr);
    EXPECT_TRUE(LogContains("no clip \"Audio/none\""));

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(root / "Audio" / "broken.wav") << "not a wave file";
    EXPECT_EQ(AudioClip::Load("Audio/broken"), nullptr);
    EXPECT_TRUE(LogContains("cannot read"));

    // Begins with the right capture pattern, so rejecting it takes more than a look at the first
    // four bytes.
    std::ofstream(root / "Audio" / "broken2.ogg") << "OggS but not really";
    EXPECT_EQ(AudioClip::Load("Audio/broken2"), nullptr);
}

}  // namespace
