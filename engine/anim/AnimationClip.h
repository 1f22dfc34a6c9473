#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Motion.h"

namespace engine {

// What happens when playback reaches the end of a clip.
enum class WrapMode {
    Once,          // stops and rewinds to 0
    Loop,          // starts over
    ClampForever,  // holds the last frame and keeps playing
};

// One named animation of a description: its length, how it wraps, the events placed on it and
// what stands in for its look.
struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;  // in time order
    Motion motion;
    std::string sprite;  // empty: the description's sprite
    std::string next;    // a state machine's state after this one ends (non-looping only)

    bool IsLooping() const { return wrapMode == WrapMode::Loop; }

    // Keeps the events in time order (equal times in the order they were added). An event
    // equal to one already there is not added again, so adding a set twice is harmless.
    bool AddEvent(const AnimationEvent& event) {
        if (std::find(events.begin(), events.end(), event) != events.end()) return false;
        auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        events.insert(at, event);
        return true;
    }
};

}  // namespace engine
