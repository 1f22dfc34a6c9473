#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class AudioClip;
class AudioSource;

// The context's audio output. SDL_mixer on the system's audio device when there is one;
// otherwise (no device, SDL's dummy driver, or the mixer refusing to open) a null backend
// that plays nothing. Either way every AudioSource keeps the same state, advanced once per
// frame with unscaled time before any component updates.
class AudioDevice {
public:
    enum class Backend { Closed, Mixer, Null };

    // Opens once and returns the backend; later calls return the open one. Logs the choice.
    static Backend Open();
    // Headless runs and tests: no sound, same state. Closes the mixer if it was open.
    static Backend OpenNull();
    static void Close();
    static Backend Current();
    static const char* BackendName(Backend backend);

    // Sources that are playing, scheduled or paused.
    static int ActiveSourceCount();

    // Closed until opened. Ending it closes the mixer.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    friend class AudioSource;
    friend class AudioClip;

    struct State {
        Backend backend = Backend::Closed;
        bool ownsSdlAudio = false;
        uint64_t serial = 0;
        int channelCount = 0;
        std::vector<int> freeChannels;
        std::vector<AudioSource*> active;
        bool ticking = false;
        bool activeHasHoles = false;
        // Every clip holding samples of the open mixer session, cached or not, so that
        // closing the mixer frees them all.
        std::vector<AudioClip*> withSamples;
        int hookId = 0;
    };
    // The current context's device, or null when there is none (a source or clip that
    // outlives its context lets go without one).
    static State* Alive();
    static State& Device();

    static void Tick(double dt);
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    // The mixer session: bumped whenever the mixer opens, so channels and samples of an
    // earlier session are never used.
    static uint64_t MixerSerial();
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    static void StartChannel(AudioSource& source);
    static void HaltChannel(AudioSource& source);
    static void PauseChannel(AudioSource& source, bool pause);
    static void ApplyVolume(AudioSource& source);
    static void AddWithSamples(AudioClip* clip);
    static void RemoveWithSamples(AudioClip* clip);

    State state_;
};

}  // namespace engine
