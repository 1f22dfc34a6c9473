/*
 * Keeps a source's playback state and has the mixer follow it. Play registers the source and
 * either schedules it or starts it at once; the device's tick then calls Advance, which counts
 * down the delay, moves the time on and stops a one-shot clip at its end. Stopping goes through
 * StopInternal, which unregisters the source but keeps its channel for the next play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
// A frame's worth of float rounding must not leave a one-shot clip playing for an extra frame.
constexpr double kEndTolerance = 1e-5;
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_) {}

// The device holds raw pointers, so a registered source must leave its list first. The channel
// goes back only to the session that lent it.
AudioSource::~AudioSource() {
    if (registered_) AudioDevice::Unregister(this);
    if (channel_ >= 0 && channelSerial_ == AudioDevice::MixerSerial()) AudioDevice::ReleaseChannel(channel_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (state_ != State::Stopped) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (state_ == State::Playing) AudioDevice::ApplyVolume(*this);
}

void AudioSource::Play(float delay) {
    if (!clip_) {
        Log::Warning("AudioSource: \"" + (GetNode() ? GetNode()->Name() : std::string()) +
                     "\" has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play \"" + clip_->Name() + "\" on a source that is not active");
        return;
    }
    if (AudioDevice::Current() == AudioDevice::Backend::Closed) AudioDevice::Open();
    if (state_ != State::Stopped) AudioDevice::HaltChannel(*this);
    paused_ = false;
    time_ = 0;
    playingLoop_ = loop_;
    if (!registered_) AudioDevice::Register(this);
    if (delay > 0) {
        state_ = State::Scheduled;
        delayLeft_ = delay;
    } else {
        StartNow(0);
    }
}

// A 0.010 s delay met by a 0.016 s frame leaves delayLeft_ at -0.006, so Advance(0.006) runs here
// at once. The state must already be Playing, or that call would take the Scheduled branch again.
void AudioSource::StartNow(double offset) {
    state_ = State::Playing;
    delayLeft_ = 0;
    time_ = 0;
    AudioDevice::StartChannel(*this);
    // Time already owed to the clip (a delay that ran out inside a frame).
    if (offset > 0) Advance(offset);
}

void AudioSource::Stop() {
    if (state_ == State::Stopped && !paused_) return;
    StopInternal();
}

void AudioSource::StopInternal() {
    AudioDevice::HaltChannel(*this);
    state_ = State::Stopped;
    paused_ = false;
    time_ = 0;
    delayLeft_ = 0;
    if (registered_) AudioDevice::Unregister(this);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    paused_ = true;
    // A scheduled source has no sound to pause; the flag alone freezes its countdown.
    if (state_ == State::Playing) AudioDevice::PauseChannel(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (state_ == State::Playing) AudioDevice::PauseChannel(*this, false);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(double dt) {
    if (paused_ || dt <= 0) return;
    if (state_ == State::Scheduled) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        StartNow(-delayLeft_);
        return;
    }
    if (state_ != State::Playing) return;
    const double length = clip_ ? clip_->Length() : 0;
    time_ += dt;
    if (playingLoop_) {
        // A 2 s loop at 1.99 plus 0.03 wraps to 0.02. A zero length stays at 0, since fmod by zero
        // gives NaN.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
    } else if (time_ + kEndTolerance >= length) {
        StopInternal();
    }
}

}  // namespace engine
