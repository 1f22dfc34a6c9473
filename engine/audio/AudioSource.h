#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time on its own mixer channel. Its state (playing, paused, clip, loop,
// time) is kept here and advanced with unscaled time, whichever backend is open; the mixer
// only mirrors it, so the same rules hold with and without an audio device.
class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the clip, loop flag and volume, and is stopped.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return loop_; }
    // Takes effect from the next Play (the mixer fixes looping when a channel starts, and the
    // state follows the same rule).
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);

    // Starts the clip from the beginning after `delay` real seconds (restarts a playing
    // source). Refused (logged) without a clip or while the source is not active and enabled.
    void Play(float delay = 0);
    void Stop();
    void Pause();
    void UnPause();
    // True from Play (its delay included) until the clip ends or the source is stopped;
    // false while paused.
    bool IsPlaying() const { return state_ != State::Stopped && !paused_; }
    bool IsPaused() const { return paused_; }
    // Seconds into the clip (within one loop for a looping clip).
    float Time() const { return static_cast<float>(time_); }

protected:
    void OnDisable() override;

private:
    friend class AudioDevice;
    enum class State { Stopped, Scheduled, Playing };

    void Advance(double dt);
    void StartNow(double offset);
    void StopInternal();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playingLoop_ = false;  // the loop flag of the current play

    State state_ = State::Stopped;
    bool paused_ = false;
    double time_ = 0;
    double delayLeft_ = 0;
    bool registered_ = false;
    int channel_ = -1;
    uint64_t channelSerial_ = 0;  // the mixer session the channel belongs to
};

}  // namespace engine
