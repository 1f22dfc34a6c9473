/*
 * Plays one music track, short sounds and named loops on audio sources held by child nodes of the
 * manager's node. A request names an entry in audioInfos, and PlayOn puts that entry on the chosen
 * source. The music's key is remembered, so a track can be chosen while music is off; short sounds
 * rotate through a pool, and loops get one source per alias. Awake reads both on/off flags from
 * storage, and the setters write changes back.
 */
#include "foundation/AudioMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "foundation/StorageMgr.h"

using engine::AudioSource;

void AudioMgr::Awake() {
    CurrentComponent<AudioMgr>::Set(this);
    // A copy made with Instantiate already has its players (its handles point at the copies).
    if (!asMusic) asMusic = MakePlayer("music");
    if (asSounds.empty()) {
        for (int i = 0; i < nAudioPoolCount; ++i)
            asSounds.emplace_back(MakePlayer("sound_" + std::to_string(i)));
    }
    bIsMusicOn_ = StorageMgr::GetBool(kKeyMusicOn, true);
    bIsSoundOn_ = StorageMgr::GetBool(kKeySoundOn, true);
}

void AudioMgr::OnDestroy() {
    CurrentComponent<AudioMgr>::Clear(this);
}

void AudioMgr::RemapRefs(const engine::RefMap& map) {
    map.Remap(asMusic);
    for (auto& sound : asSounds) map.Remap(sound);
    for (auto& [alias, loop] : asLoops) map.Remap(loop);
}

AudioSource* AudioMgr::MakePlayer(const std::string& name) {
    return GetNode()->AddChild(name)->AddComponent<AudioSource>();
}

void AudioMgr::LogMissing(std::string_view skey) {
    engine::Log::Error("AudioMgr play not key:" + std::string(skey));
}

// Clip, loop and volume are all set on each call, because a reused source may still hold those of
// its previous sound.
void AudioMgr::PlayOn(AudioSource& player, const AudioInfo& info, bool loop) {
    player.SetClip(info.clip);
    player.SetLoop(loop);
    player.SetVolume(info.volume);
    player.Play(0);  // from the start
}

void AudioMgr::StartCurrentMusic() {
    const AudioInfo* info = audioInfos.Find(sKeyMusic);
    if (!info) {
        LogMissing(sKeyMusic);
        return;
    }
    // Off: the name stays recorded, and switching music on starts it.
    if (!bIsMusicOn_) return;
    if (AudioSource* music = asMusic.Get()) PlayOn(*music, *info, true);
}

void AudioMgr::PlayMusic(std::string_view skey) {
    if (skey == sKeyMusic) return;
    sKeyMusic = std::string(skey);
    StartCurrentMusic();
}

void AudioMgr::StopMusic() {
    sKeyMusic.clear();
    if (AudioSource* music = asMusic.Get()) music->Stop();
}

void AudioMgr::PauseMusic() {
    if (AudioSource* music = asMusic.Get()) music->Pause();
}

void AudioMgr::ResumeMusic() {
    AudioSource* music = asMusic.Get();
    if (!music) return;
    const AudioInfo* info = audioInfos.Find(sKeyMusic);
    // Tells a paused track from one chosen since: if A was paused by switching music off and
    // PlayMusic then recorded B, the clips differ, and B starts from the beginning instead of A
    // resuming.
    const bool holdsCurrent =
        info && music->Clip() == info->clip && (music->IsPlaying() || music->IsPaused());
    if (holdsCurrent && bIsMusicOn_) {
        music->UnPause();
        return;
    }
    StartCurrentMusic();
}

void AudioMgr::SetMusicOn(bool b_open) {
    if (b_open == bIsMusicOn_) return;
    // Set before ResumeMusic, which reads the flag and would start nothing while it is false.
    bIsMusicOn_ = b_open;
    StorageMgr::SetBool(kKeyMusicOn, b_open);
    if (b_open)
        ResumeMusic();
    else
        PauseMusic();
}

void AudioMgr::SetSoundOn(bool b_open) {
    if (b_open == bIsSoundOn_) return;
    bIsSoundOn_ = b_open;
    StorageMgr::SetBool(kKeySoundOn, b_open);
}

void AudioMgr::PlaySound(std::string_view skey) {
    if (!bIsSoundOn_) return;
    const AudioInfo* info = audioInfos.Find(std::string(skey));
    if (!info) {
        LogMissing(skey);
        return;
    }
    // With an empty pool the modulo below would divide by zero.
    if (asSounds.empty()) return;
    // Takes the sources in turn: in a pool of 3, index 2 is followed by 0. A sound still playing
    // on the chosen source is cut off.
    nCurPlayingIndex = (nCurPlayingIndex + 1) % static_cast<int>(asSounds.size());
    AudioSource* player = asSounds[nCurPlayingIndex].Get();
    if (!player) return;
    if (player->IsPlaying()) player->Stop();
    PlayOn(*player, *info, false);
}

void AudioMgr::PlaySoundLoop(std::string_view skey, std::string_view sAlias) {
    if (!bIsSoundOn_) return;
    const AudioInfo* info = audioInfos.Find(std::string(skey));
    if (!info) {
        LogMissing(skey);
        return;
    }
    const std::string alias(sAlias.empty() ? skey : sAlias);
    auto it = asLoops.find(alias);
    // A known alias reuses its source, even for a different sound; an empty handle gets a new one.
    if (it == asLoops.end() || !it->second) {
        engine::Handle<AudioSource> player(MakePlayer("loop_" + alias));
        it = asLoops.insert_or_assign(alias, player).first;
    }
    PlayOn(*it->second.Get(), *info, true);
}

// A loop started without an alias is stored under its sound name, so that name stops it.
void AudioMgr::StopSoundLoop(std::string_view sAlias) {
    auto it = asLoops.find(sAlias);
    if (it == asLoops.end()) return;
    if (AudioSource* player = it->second.Get()) {
        if (player->IsPlaying()) player->Stop();
        engine::Node::Destroy(player->GetNode());
    }
    asLoops.erase(it);
}

// Loop sources stay in asLoops for the next PlaySoundLoop, whereas StopSoundLoop destroys their
// nodes.
void AudioMgr::StopSoundAll() {
    for (auto& sound : asSounds)
        if (AudioSource* player = sound.Get(); player && player->IsPlaying()) player->Stop();
    for (auto& [alias, loop] : asLoops)
        if (AudioSource* player = loop.Get(); player && player->IsPlaying()) player->Stop();
}
