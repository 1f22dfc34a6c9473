/*
 * Checks music, pooled effects, looping effects, saved switches and the JSON sound table of
 * AudioMgr. Most tests build a manager with MakeMgr, drive it by name, and then read its audio
 * sources directly. The current music name and the index of the last pool player are the state
 * they follow between calls. Clips are made with known lengths, so moving game time forward shows
 * whether a source restarted, paused or ran out. The switch tests also go through StorageMgr,
 * because a new manager takes its settings from the save.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AudioMgr.h"
#include "foundation/StorageMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/WavFile.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::AudioDevice::OpenNull();
    }

    // Built detached so that the pool size is set before it awakes, as content would be.
    AudioMgr* MakeMgr(int pool = 5) {
        // The local owner ends with this method, while callers go on using the returned pointer.
        // The node must therefore be under the root before the return.
        auto node = engine::Node::Create("AudioMgr");
        auto* mgr = node->AddComponent<AudioMgr>();
        mgr->nAudioPoolCount = pool;
        for (const char* name : {"music_001", "music_002"})
            mgr->audioInfos.Set(name, {AudioClip::Create(name, 30)});
        // The only entry with its own volume, and short enough at 0.2 s to run out within a test.
        // The music lasts 30 s and the numbered effects 5 s, so they outlast the short advances
        // made here.
        mgr->audioInfos.Set("button", {AudioClip::Create("button", 0.2f), 0.5f});
        for (int i = 1; i <= 6; ++i) {
            const std::string name = Effect(i);
            mgr->audioInfos.Set(name, {AudioClip::Create(name, 5)});
        }
        node->SetParent(engine::Runtime::Instance().Root());
        return mgr;
    }
    static std::vector<std::string> ChildNames(const AudioMgr& mgr) {
        std::vector<std::string> names;
        for (auto& child : mgr.GetNode()->Children()) names.push_back(child->Name());
        return names;
    }
    // "s1" .. "s6": five-second effects.
    static std::string Effect(int i) {
        std::string name = "s";
        name += std::to_string(i);
        return name;
    }
    // A null source or one without a clip gives an empty string, so a comparison fails instead of
    // crashing.
    static std::string ClipOf(const AudioSource* source) {
        return source && source->Clip() ? source->Clip()->Name() : std::string();
    }
    AudioSource* Music(AudioMgr& mgr) { return mgr.asMusic.Get(); }
};

TEST_F(AudioMgrTest, CreationMakesTheMusicPlayerThenThePoolInOrder) {
    // Two sizes show that the pool follows nAudioPoolCount and not a fixed five. With 2 the
    // children are "music", "sound_0", "sound_1".
    for (int pool : {5, 2}) {
        AudioMgr* mgr = MakeMgr(pool);
        EXPECT_EQ(AudioMgr::I(), mgr);
        std::vector<std::string> expected = {"music"};
        for (int i = 0; i < pool; ++i) expected.push_back("sound_" + std::to_string(i));
        EXPECT_EQ(ChildNames(*mgr), expected);
        ASSERT_EQ(mgr->asSounds.size(), static_cast<size_t>(pool));
        EXPECT_EQ(mgr->asSounds[0]->GetNode()->Name(), "sound_0");
        EXPECT_EQ(mgr->asMusic->GetNode()->Name(), "music");
        // -1 means that no pool player has been used yet; the first sound then takes index 0.
        EXPECT_EQ(mgr->nCurPlayingIndex, -1);
        EXPECT_TRUE(mgr->sKeyMusic.empty());
        engine::Node::Destroy(mgr->GetNode());
        // The destroyed manager needs a frame to go. Only after that does I() return null, and the
        // next round starts with no manager left over.
        AdvanceFrames(1);
        EXPECT_EQ(AudioMgr::I(), nullptr);
    }
}

// One row for the switch test: what the save holds before creation and what the manager must then
// report. Stored values are 1 for on, 0 for off and -1 for no entry at all.
struct Switches {
    const char* name;
    int storedMusic;  // -1: absent
    int storedSound;
    bool musicOn;
    bool soundOn;
    // GoogleTest finds this by argument lookup and prints the row's name in failure messages
    // instead of its raw bytes.
    friend void PrintTo(const Switches& c, std::ostream* os) { *os << c.name; }
};

class AudioMgrSwitchTest : public AudioMgrTest, public ::testing::WithParamInterface<Switches> {};

TEST_P(AudioMgrSwitchTest, SwitchesAreReadFromTheSaveAtCreation) {
    const Switches& c = GetParam();
    // Written before MakeMgr, since the manager reads the save while it is being created. A value
    // of -1 writes nothing, which leaves the key absent and tests the default of on.
    if (c.storedMusic >= 0) StorageMgr::SetBool("IsMusicOn", c.storedMusic == 1);
    if (c.storedSound >= 0) StorageMgr::SetBool("IsSoundOn", c.storedSound == 1);
    AudioMgr* mgr = MakeMgr();
    EXPECT_EQ(mgr->IsMusicOn(), c.musicOn);
    EXPECT_EQ(mgr->IsSoundOn(), c.soundOn);
    mgr->PlayMusic("music_001");
    mgr->PlaySound("button");
    // The getters alone would not prove that playback obeys the switches, so both sources are
    // checked as well.
    EXPECT_EQ(Music(*mgr)->IsPlaying(), c.musicOn);
    EXPECT_EQ(mgr->asSounds[0]->IsPlaying(), c.soundOn);
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Save, AudioMgrSwitchTest,
                         ::testing::Values(Switches{"FreshInstallPlaysBoth", -1, -1, true, true},
                                           Switches{"MusicOff", 0, -1, false, true},
                                           Switches{"SoundOff", -1, 0, true, false},
                                           Switches{"BothSavedOn", 1, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMgrTest, SwitchingSavesAndANewManagerReadsIt) {
    AudioMgr* mgr = MakeMgr();
    mgr->SetMusicOn(false);
    mgr->SetSoundOn(false);
    // The default passed is the opposite of the expected value, so a key that was never written
    // makes the check fail.
    EXPECT_FALSE(StorageMgr::GetBool("IsMusicOn", true));
    EXPECT_FALSE(StorageMgr::GetBool("IsSoundOn", true));
    engine::Node::Destroy(mgr->GetNode());
    // Lets the old manager go before the new one is made, so the second can only know the switches
    // from the save.
    AdvanceFrames(1);
    AudioMgr* again = MakeMgr();
    EXPECT_FALSE(again->IsMusicOn());
    EXPECT_FALSE(again->IsSoundOn());
    again->SetMusicOn(true);
    EXPECT_TRUE(StorageMgr::GetBool("IsMusicOn", false));
}

TEST_F(AudioMgrTest, PlayMusicTwiceDoesNotRestartIt) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    Advance(1);
    mgr->PlayMusic("music_001");
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
    // A restart at the second call would read 0 here. The tolerance of 0.02 s is a little more
    // than one frame of 1/60 s.
    EXPECT_NEAR(Music(*mgr)->Time(), 1.0f, 0.02f);
    mgr->PlayMusic("music_002");
    EXPECT_EQ(ClipOf(Music(*mgr)), "music_002");
    // Another name does change the clip, and the new one starts from the beginning with looping
    // on.
    EXPECT_EQ(Music(*mgr)->Time(), 0.0f);
    EXPECT_TRUE(Music(*mgr)->Loop());
}

TEST_F(AudioMgrTest, MusicOffRecordsTheNameAndSwitchingOnStartsIt) {
    AudioMgr* mgr = MakeMgr();
    mgr->SetMusicOn(false);
    mgr->PlayMusic("music_002");
    // With music off the request is still remembered by name, and that name is what switching on
    // uses to pick the clip.
    EXPECT_EQ(mgr->sKeyMusic, "music_002");
    EXPECT_FALSE(Music(*mgr)->IsPlaying());
    mgr->SetMusicOn(true);
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
    EXPECT_EQ(ClipOf(Music(*mgr)), "music_002");
    EXPECT_TRUE(Music(*mgr)->Loop());
}

TEST_F(AudioMgrTest, MusicChangedWhileOffStartsTheNewOneNotThePausedOne) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    Advance(1);
    mgr->SetMusicOn(false);
    // Switching off pauses the source rather than stopping it, so music_001 is still held at about
    // 1 s.
    EXPECT_TRUE(Music(*mgr)->IsPaused());
    mgr->PlayMusic("music_002");
    mgr->SetMusicOn(true);
    EXPECT_EQ(ClipOf(Music(*mgr)), "music_002");
    // Simply unpausing would go on with music_001 at 1 s. The recorded name has to win, so
    // music_002 starts at 0.
    EXPECT_EQ(Music(*mgr)->Time(), 0.0f);
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
}

TEST_F(AudioMgrTest, PauseAndResumeGoOnWhereTheMusicWas) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    Advance(1);
    mgr->PauseMusic();
    Advance(2);
    EXPECT_FALSE(Music(*mgr)->IsPlaying());
    mgr->ResumeMusic();
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
    // The 2 s spent paused must not count: the position is still 1 s, not 3 s.
    EXPECT_NEAR(Music(*mgr)->Time(), 1.0f, 0.02f);
}

TEST_F(AudioMgrTest, ResumeWhileMusicIsOffStaysSilent) {
    // A rewarded video pauses and resumes the music whatever the switch says.
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    mgr->SetMusicOn(false);
    // The switch has already paused the source, so this is a second pause. The resume that follows
    // must look at the switch and not merely undo a pause.
    mgr->PauseMusic();
    mgr->ResumeMusic();
    EXPECT_FALSE(Music(*mgr)->IsPlaying());
}

TEST_F(AudioMgrTest, ResumeAfterStopStartsTheCurrentMusicAfresh) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    Advance(1);
    // Stops the source directly, not through StopMusic, so the manager still remembers music_001.
    // With no paused position left, resuming has to start that clip again from 0.
    Music(*mgr)->Stop();
    mgr->ResumeMusic();
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
    EXPECT_EQ(Music(*mgr)->Time(), 0.0f);
}

TEST_F(AudioMgrTest, StopMusicForgetsTheName) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlayMusic("music_001");
    mgr->StopMusic();
    EXPECT_TRUE(mgr->sKeyMusic.empty());
    EXPECT_FALSE(Music(*mgr)->IsPlaying());
    mgr->PlayMusic("music_001");  // not the same name any more: starts again
    EXPECT_TRUE(Music(*mgr)->IsPlaying());
}

TEST_F(AudioMgrTest, SixSoundsRotateThroughThePoolAndTheSixthCutsTheFirst) {
    AudioMgr* mgr = MakeMgr();
    std::vector<int> used;
    for (int i = 1; i <= 6; ++i) {
        mgr->PlaySound(Effect(i));
        used.push_back(mgr->nCurPlayingIndex);
        // One frame between sounds gives each a different age, while all the five-second clips are
        // still playing when the sixth arrives.
        AdvanceFrames(1);
    }
    // The index starts at -1 and moves on by one per sound. After 4 it wraps to 0, so s6 takes the
    // player that held s1.
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(ClipOf(mgr->asSounds[0].Get()), "s6");
    // Only the one frame after the last call has passed for s6. A larger value would mean the
    // player had kept the time of s1.
    EXPECT_NEAR(mgr->asSounds[0]->Time(), 1.0f / 60, 1e-4);
    for (int i = 1; i <= 4; ++i) {
        // Players 1 to 4 are untouched and hold s2 to s5.
        EXPECT_EQ(ClipOf(mgr->asSounds[i].Get()), Effect(i + 1));
        EXPECT_TRUE(mgr->asSounds[i]->IsPlaying());
    }
    for (auto& sound : mgr->asSounds) EXPECT_NE(ClipOf(sound.Get()), "s1");
}

TEST_F(AudioMgrTest, EffectsPlayOnceAtTheirVolume) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlaySound("button");
    AudioSource* player = mgr->asSounds[0].Get();
    EXPECT_FALSE(player->Loop());
    EXPECT_FLOAT_EQ(player->Volume(), 0.5f);
    // Exactly the clip's length, so a source that does not loop has just ended.
    Advance(0.2);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AudioMgrTest, SoundOffDoesNotAdvanceTheIndexAndPlayingSoundsGoOn) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlaySound("s1");
    mgr->SetSoundOn(false);
    mgr->PlaySound("s2");
    // The refused sound uses up no player: the index stays at 0, and s1 plays on because the
    // switch affects new sounds only.
    EXPECT_EQ(mgr->nCurPlayingIndex, 0);
    EXPECT_FALSE(mgr->asSounds[1]->IsPlaying());
    EXPECT_TRUE(mgr->asSounds[0]->IsPlaying());
    mgr->SetSoundOn(true);
    mgr->PlaySound("s2");
    // Player 1 comes next, as if the refused call had never been made.
    EXPECT_EQ(mgr->nCurPlayingIndex, 1);
}

TEST_F(AudioMgrTest, AMissingNameIsLoggedWithItsNameAndChangesNothing) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlaySound("ball_pop");
    // The name must be looked up before the index moves, or a missing sound would use up a player.
    EXPECT_EQ(mgr->nCurPlayingIndex, -1);
    mgr->PlayMusic("music_009");
    EXPECT_FALSE(Music(*mgr)->IsPlaying());
    mgr->PlaySoundLoop("engine_hum", {});
    EXPECT_TRUE(mgr->asLoops.empty());
    std::vector<std::string> errors;
    // Keeps just the lines that begin with "error: ", so other log output cannot disturb the exact
    // comparison.
    for (auto& line : LogLines())
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, (std::vector<std::string>{"error: AudioMgr play not key:ball_pop",
                                                "error: AudioMgr play not key:music_009",
                                                "error: AudioMgr play not key:engine_hum"}));
}

TEST_F(AudioMgrTest, NoPlayerIsMadePerSound) {
    AudioMgr* mgr = MakeMgr();
    for (int i = 0; i < 40; ++i) mgr->PlaySound(i % 2 ? "button" : "s1");
    // One music player plus five pool players, however many sounds are asked for. A player per
    // sound would give far more children after 40 calls.
    EXPECT_EQ(mgr->GetNode()->ChildCount(), 6u);
    EXPECT_LE(engine::AudioDevice::ActiveSourceCount(), 5);
}

TEST_F(AudioMgrTest, LoopingPlayersAreMadeOncePerAliasAndForgottenWhenStopped) {
    AudioMgr* mgr = MakeMgr();
    mgr->PlaySoundLoop("s1", "hum");
    // The same alias reuses the player and only swaps its clip. The next call gives no alias, so
    // the effect's own name serves as the key.
    mgr->PlaySoundLoop("button", "hum");
    mgr->PlaySoundLoop("s2");
    ASSERT_EQ(mgr->asLoops.size(), 2u);
    // One music, five pool and two loop players make eight.
    EXPECT_EQ(mgr->GetNode()->ChildCount(), 8u);
    AudioSource* hum = mgr->asLoops.at("hum").Get();
    EXPECT_EQ(ClipOf(hum), "button");
    EXPECT_TRUE(hum->Loop());
    Advance(1);
    EXPECT_TRUE(hum->IsPlaying());  // 0.2 s clip still going: it loops

    mgr->PlaySound("s3");
    mgr->StopSoundAll();
    EXPECT_FALSE(hum->IsPlaying());
    EXPECT_FALSE(mgr->asSounds[0]->IsPlaying());
    // Stopping everything silences the looping players but keeps them registered under their
    // aliases.
    EXPECT_EQ(mgr->asLoops.size(), 2u);

    mgr->StopSoundLoop("hum");
    EXPECT_EQ(mgr->asLoops.count("hum"), 0u);
    // The map entry goes at once, but the node needs a frame to leave the tree. The hum pointer
    // must not be used after this.
    AdvanceFrames(1);
    EXPECT_EQ(mgr->GetNode()->Find("loop_hum"), nullptr);
    EXPECT_NE(mgr->GetNode()->Find("loop_s2"), nullptr);
}

TEST_F(AudioMgrTest, SoundTableLoadsFromContent) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary directory apart.
    const fs::path root = fs::temp_directory_path() / ("letterfall-audiomgr-" + std::to_string(::getpid()));
    // 1600 samples at 8000 per second make the 0.2 s checked below.
    WriteSilentWav(root / "Audio" / "button.wav", 8000, 1, 16, 1600);
    // Must come before the table is read, because clip paths are resolved against this root while
    // the JSON is converted.
    engine::Resources::SetRoot(root);
    auto json = nlohmann::json::parse(R"({"m_keys": ["button", "gone"],
        "m_values": [{"clip": "Audio/button", "volume": 0.4}, {"clip": "Audio/gone"}]})");
    AudioInfoDictionary table = json.get<AudioInfoDictionary>();
    ASSERT_EQ(table.Count(), 2);
    ASSERT_NE(table.Find("button")->clip, nullptr);
    EXPECT_NEAR(table.Find("button")->clip->Length(), 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(table.Find("button")->volume, 0.4f);
    // A clip that cannot be found still leaves its entry in the table, with a null clip. The
    // volume left out of the JSON becomes 1.
    EXPECT_EQ(table.Find("gone")->clip, nullptr);
    EXPECT_FLOAT_EQ(table.Find("gone")->volume, 1.0f);
    // Converting back writes the clip as its content path, so a table survives a round trip.
    EXPECT_EQ(nlohmann::json(table)["m_values"][0]["clip"], "Audio/button");
    fs::remove_all(root);
}

}  // namespace
