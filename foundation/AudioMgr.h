#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/AudioInfoDictionary.h"
#include "foundation/CurrentComponent.h"

// Plays the game's music and sound effects by name. One lives on the first screen for the
// whole run and is reached through I(). Effects rotate through a fixed pool of players (a
// new effect cuts the oldest when all are busy); looping effects get a player per alias;
// music has its own player. Music and effects are switched separately, and both switches
// are saved.
class AudioMgr : public engine::ComponentOf<AudioMgr> {
public:
    static constexpr const char* kKeyMusicOn = "IsMusicOn";
    static constexpr const char* kKeySoundOn = "IsSoundOn";

    int nAudioPoolCount = 5;
    AudioInfoDictionary audioInfos;
    std::string sKeyMusic;
    int nCurPlayingIndex = -1;
    std::vector<engine::Handle<engine::AudioSource>> asSounds;
    std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>> asLoops;
    engine::Handle<engine::AudioSource> asMusic;

    // The current game context's audio manager; none before the first screen wakes one.
    static AudioMgr* I() { return CurrentComponent<AudioMgr>::Get(); }

    bool IsMusicOn() const { return bIsMusicOn_; }
    bool IsSoundOn() const { return bIsSoundOn_; }

    // The same name again leaves the music going; another one starts it.
    void PlayMusic(std::string_view skey);
    void StopMusic();
    void PauseMusic();
    // Un-pauses the current music where it was, or starts it afresh when the player holds
    // something else or nothing (music switched on after a change made while it was off).
    void ResumeMusic();
    void SetMusicOn(bool b_open);
    void SetSoundOn(bool b_open);
    void PlaySound(std::string_view skey);
    // An empty alias means `skey`.
    void PlaySoundLoop(std::string_view skey, std::string_view sAlias = {});
    void StopSoundLoop(std::string_view sAlias);
    void StopSoundAll();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The current music on the music player, looping (logged when the name is not in the table).
    void StartCurrentMusic();
    void PlayOn(engine::AudioSource& player, const AudioInfo& info, bool loop);
    engine::AudioSource* MakePlayer(const std::string& name);
    static void LogMissing(std::string_view skey);

    bool bIsMusicOn_ = true;
    bool bIsSoundOn_ = true;
};
