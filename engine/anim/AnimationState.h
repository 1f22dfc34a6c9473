#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The playback of one clip: time, speed, wrap mode and the events passed on the way.
//
// Play marks the clip for its first sample, which reports the events at the start time and
// does not advance; every later Step advances by delta × speed and reports, in time order,
// each event whose time was passed (a looping clip reports every cycle's events, the end of
// one cycle before the start of the next). A listener may play, stop or re-time the state
// while it is told about an event; the step then ends there.
class AnimationState {
public:
    class Listener {
    public:
        virtual void OnClipEvent(AnimationState& state, const AnimationEvent& event) = 0;
        // Playback reached the clip's end: once for Once and ClampForever, each cycle for
        // Loop. `overshoot` is the clip time already spent past it.
        virtual void OnClipEnd(AnimationState& state, double overshoot) {
            (void)state;
            (void)overshoot;
        }

    protected:
        ~Listener() = default;
    };

    explicit AnimationState(AnimationClip clip) : wrapMode(clip.wrapMode), clip_(std::move(clip)) {}

    WrapMode wrapMode;
    float speed = 1;

    const std::string& Name() const { return clip_.name; }
    float Length() const { return clip_.length; }
    const AnimationClip& Clip() const { return clip_; }
    bool AddEvent(const AnimationEvent& event) { return clip_.AddEvent(event); }

    // Playback time: grows past the length for Loop and ClampForever; LocalTime wraps or clamps.
    double Time() const { return time_; }
    // Jumps without reporting the events in between.
    void SetTime(double time);
    double LocalTime() const;
    float NormalizedTime() const {
        return clip_.length > 0 ? static_cast<float>(time_ / clip_.length) : 1.0f;
    }
    bool IsPlaying() const { return playing_; }

    // Starts at `from` seconds; the first Step reports the events in [0, from].
    void Play(double from = 0);
    // Stops and rewinds to 0.
    void Stop();
    void Step(double delta, Listener& listener);

    // Bumped by Play, Stop, SetTime and the end of a Once clip.
    uint32_t Serial() const { return serial_; }

private:
    bool Report(double from, double to, bool includeFrom, Listener& listener);

    AnimationClip clip_;
    double time_ = 0;
    bool playing_ = false;
    bool pending_ = false;  // the first sample after Play is due
    uint32_t serial_ = 0;
};

}  // namespace engine
