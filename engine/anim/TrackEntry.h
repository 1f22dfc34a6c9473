#pragma once

#include <functional>
#include <string>

#include "engine/anim/Motion.h"

namespace engine {

// One animation placed on a track of a SkeletonAnimation: playing now, or queued to follow.
// Entries are shared: a caller may keep one after it has ended; it just no longer changes.
class TrackEntry {
public:
    // Told with the entry, before the SkeletonAnimation's own listeners of the same kind.
    std::function<void(TrackEntry&)> onStart;     // it became the track's current entry
    std::function<void(TrackEntry&)> onComplete;  // it reached its duration (each loop)
    std::function<void(TrackEntry&)> onEnd;       // it was replaced or cleared
    float timeScale = 1;

    const std::string& AnimationName() const { return name_; }
    float Duration() const { return duration_; }
    bool Loop() const { return loop_; }
    int TrackIndex() const { return track_; }
    // Seconds since it became current (not counting its delay).
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Queued: seconds after the previous entry started at which this one takes over. Current:
    // what is left of its delayed start.
    float Delay() const { return static_cast<float>(delay_); }
    // Time within the animation: wraps for a loop, holds at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime_ + 1e-5 >= duration_; }
    bool HasEnded() const { return ended_; }

private:
    friend class SkeletonAnimation;
    std::string name_;
    float duration_ = 0;
    bool loop_ = false;
    int track_ = 0;
    double trackTime_ = 0;
    double delay_ = 0;
    bool completedEmpty_ = false;  // a zero-length animation completes once
    bool ended_ = false;
    Motion motion_;
    std::string sprite_;
};

}  // namespace engine
