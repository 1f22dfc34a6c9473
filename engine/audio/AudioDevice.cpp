/*
 * Opens the mixer or the null backend, advances the registered sources each frame and lends them
 * mixer channels. Sources register when they play, Tick calls their Advance, and a source that
 * ends unregisters from inside that call. Channels and samples carry the serial of their mixer
 * session, which is compared before a channel is halted, paused or changed in volume. Code that
 * can run after the context has gone uses Alive, which may answer null; the rest goes through
 * Device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

AudioDevice::State* AudioDevice::Alive() {
    if (!Context::Exists()) return nullptr;
    AudioDevice* device = Context::Current().Find<AudioDevice>();
    return device ? &device->state_ : nullptr;
}

AudioDevice::State& AudioDevice::Device() {
    return Context::Current().Get<AudioDevice>().state_;
}

namespace {

bool IsMixer() {
    return AudioDevice::Current() == AudioDevice::Backend::Mixer;
}

}  // namespace

AudioDevice::AudioDevice() {
    // Before every component's Update: a sound started during frame N has played one frame
    // by the start of frame N + 1, whatever order the components run in.
    state_.hookId = Runtime::Instance().AddHook(
        Runtime::Phase::PreUpdate, [] { Tick(Time::UnscaledDeltaTime()); }, -100);
}

// Halts playback, then frees this session's samples while the mixer is still open, then closes it.
// The clips are walked through a copy, so the loop holds even if freeing changes the list.
AudioDevice::~AudioDevice() {
    // Called while this device is no longer the context's: work on it directly.
    State& s = state_;
    if (s.backend == Backend::Mixer) {
        Mix_HaltChannel(-1);
        const std::vector<AudioClip*> clips = s.withSamples;
        for (AudioClip* clip : clips) clip->FreeChunkOf(s.serial);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.ownsSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Sources can outlive the device; with the flag cleared, their destructors skip Unregister. A
    // slot is null if its source stopped during a tick.
    for (AudioSource* source : s.active)
        if (source) source->registered_ = false;
    Runtime::Instance().RemoveHook(s.hookId);
}

const char* AudioDevice::BackendName(Backend backend) {
    switch (backend) {
        case Backend::Closed:
            return "closed";
        case Backend::Mixer:
            return "SDL_mixer";
        case Backend::Null:
            return "null";
    }
    return "?";
}

AudioDevice::Backend AudioDevice::Current() {
    State* s = Alive();
    return s ? s->backend : Backend::Closed;
}

namespace {

AudioDevice::Backend UseNull(AudioDevice::Backend& backend, const std::string& reason) {
    backend = AudioDevice::Backend::Null;
    Log::Info("Audio: null backend (" + reason + "); sources keep their state without sound");
    return backend;
}

}  // namespace

AudioDevice::Backend AudioDevice::Open() {
    auto& s = Device();
    if (s.backend != Backend::Closed) return s.backend;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return UseNull(s.backend, std::string("no audio: ") + SDL_GetError());
        s.ownsSdlAudio = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // The dummy driver accepts a device but plays in wall-clock time on its own thread; the
    // null backend keeps the same state deterministically.
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        Close();
        return UseNull(s.backend, std::string("audio driver ") + (driver ? driver : "none"));
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before Close, whose SDL calls could replace the error text.
        std::string error = Mix_GetError();
        Close();
        return UseNull(s.backend, "no audio device: " + error);
    }
    s.backend = Backend::Mixer;
    // Sessions count from 1 and Close bumps the number too: first session 1, closed 2, reopened 3.
    // A channel stamped 1 therefore never matches again.
    ++s.serial;
    s.channelCount = 0;
    s.freeChannels.clear();
    // SDL_mixer starts with channels of its own; dropping to zero makes its count agree with
    // channelCount, which AcquireChannel grows one by one.
    Mix_AllocateChannels(0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Log::Info(std::string("Audio: SDL_mixer on the ") + driver + " driver, " + std::to_string(frequency) +
              " Hz, " + std::to_string(channels) + " channels");
    return s.backend;
}

AudioDevice::Backend AudioDevice::OpenNull() {
    auto& s = Device();
    if (s.backend == Backend::Null) return s.backend;
    Close();
    return UseNull(s.backend, "requested");
}

// Leaves the active list alone: playing sources stay registered and Tick goes on advancing them,
// while their old channel numbers fail the serial check.
void AudioDevice::Close() {
    auto& s = Device();
    if (s.backend == Backend::Mixer) {
        Mix_HaltChannel(-1);
        AudioClip::ReleaseAllChunks();
        Mix_CloseAudio();
        Mix_Quit();
        // Channels and chunks of this session are void from here: the serial moves on.
        ++s.serial;
        s.channelCount = 0;
        s.freeChannels.clear();
    }
    if (s.ownsSdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSdlAudio = false;
    }
    s.backend = Backend::Closed;
}

int AudioDevice::ActiveSourceCount() {
    int count = 0;
    for (auto* source : Device().active) count += source != nullptr;
    return count;
}

// Unregister must not erase while this loop runs. With sources A, B, C and A ending at index 0,
// erasing would move B to 0 and the loop would go on at 1, skipping B for the frame.
void AudioDevice::Tick(double dt) {
    auto& s = Device();
    s.ticking = true;
    // A source that stops unregisters itself: its slot turns null and is swept afterwards.
    for (size_t i = 0; i < s.active.size(); ++i)
        if (AudioSource* source = s.active[i]) source->Advance(dt);
    s.ticking = false;
    if (s.activeHasHoles) {
        std::erase(s.active, nullptr);
        s.activeHasHoles = false;
    }
}

// Does not look for duplicates: the caller checks registered_ first, or a source would advance
// twice per frame.
void AudioDevice::Register(AudioSource* source) {
    Device().active.push_back(source);
    source->registered_ = true;
}

void AudioDevice::Unregister(AudioSource* source) {
    source->registered_ = false;
    State* device = Alive();
    if (!device) return;
    auto& s = *device;
    auto it = std::find(s.active.begin(), s.active.end(), source);
    if (it == s.active.end()) return;
    if (s.ticking) {
        *it = nullptr;
        s.activeHasHoles = true;
    } else {
        s.active.erase(it);
    }
}

uint64_t AudioDevice::MixerSerial() {
    State* s = Alive();
    return s ? s->serial : 0;
}

void AudioDevice::AddWithSamples(AudioClip* clip) {
    Device().withSamples.push_back(clip);
}

void AudioDevice::RemoveWithSamples(AudioClip* clip) {
    if (State* s = Alive()) std::erase(s->withSamples, clip);
}

// Takes the most recently freed channel, or grows the mixer by one: with channelCount 2 it returns
// 2 and allocates 3. Answers -1 without a mixer.
int AudioDevice::AcquireChannel() {
    auto& s = Device();
    if (!IsMixer()) return -1;
    if (!s.freeChannels.empty()) {
        int channel = s.freeChannels.back();
        s.freeChannels.pop_back();
        return channel;
    }
    int channel = s.channelCount++;
    Mix_AllocateChannels(s.channelCount);
    return channel;
}

// The caller checks the serial first; a number from an earlier session could put a channel on the
// free list that this session never allocated or has already lent out.
void AudioDevice::ReleaseChannel(int channel) {
    if (!IsMixer() || channel < 0) return;
    Mix_HaltChannel(channel);
    Device().freeChannels.push_back(channel);
}

void AudioDevice::StartChannel(AudioSource& source) {
    if (!IsMixer() || !source.clip_) return;
    Mix_Chunk* chunk = source.clip_->Chunk();
    if (!chunk) return;  // a clip without samples plays silently
    if (source.channel_ < 0 || source.channelSerial_ != MixerSerial()) {
        source.channel_ = AcquireChannel();
        source.channelSerial_ = MixerSerial();
    }
    if (source.channel_ < 0) return;
    // A mixer channel keeps its volume between sounds, so a reused one must get this source's
    // before playing.
    ApplyVolume(source);
    // -1 repeats until halted, 0 plays once. A failure is only logged; the source's own state runs
    // on as if it sounded.
    if (Mix_PlayChannel(source.channel_, chunk, source.playingLoop_ ? -1 : 0) < 0)
        Log::Warning(std::string("Audio: cannot play \"") + source.clip_->Name() + "\": " + Mix_GetError());
}

void AudioDevice::HaltChannel(AudioSource& source) {
    if (IsMixer() && source.channel_ >= 0 && source.channelSerial_ == MixerSerial())
        Mix_HaltChannel(source.channel_);
}

void AudioDevice::PauseChannel(AudioSource& source, bool pause) {
    if (!IsMixer() || source.channel_ < 0 || source.channelSerial_ != MixerSerial()) return;
    if (pause)
        Mix_Pause(source.channel_);
    else
        Mix_Resume(source.channel_);
}

// Scales 0 to 1 onto the mixer's 0 to 128, rounded: 0.5 gives 64, 0.3 gives 38.
void AudioDevice::ApplyVolume(AudioSource& source) {
    if (!IsMixer() || source.channel_ < 0 || source.channelSerial_ != MixerSerial()) return;
    Mix_Volume(source.channel_, static_cast<int>(std::lround(source.volume_ * MIX_MAX_VOLUME)));
}

}  // namespace engine
