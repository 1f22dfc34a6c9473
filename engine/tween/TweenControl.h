#pragma once

#include <cstdint>
#include <string_view>

#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenClock;
class TweenPool;
class TweenUpdatePass;

// Finds tweens by handle and controls them: pause, kill, complete, one at a time or all those
// with an id or a target. Only top-level tweens are controlled; a sequence's entries go with it.
class TweenControl {
public:
    TweenControl(TweenPool& pool, TweenClock& clock, TweenUpdatePass& pass)
        : pool_(pool), clock_(clock), pass_(pass) {}

    // The record when the handle still refers to a living tween, nullptr otherwise.
    TweenRecord* Find(uint32_t index, uint32_t generation);
    // Find, refusing (logged) a tween owned by a sequence.
    TweenRecord* FindTopLevel(uint32_t index, uint32_t generation, const char* operation);

    void SetPaused(uint32_t index, uint32_t generation, bool paused);
    void Kill(uint32_t index, uint32_t generation, bool complete);
    void Complete(uint32_t index, uint32_t generation);

    // Each returns how many top-level tweens it touched.
    static uint64_t HashId(std::string_view id);
    int KillById(std::string_view id, bool complete);
    int KillByTarget(const TweenTarget& target, bool complete);
    int KillAll(bool complete);
    int SetPausedAll(bool paused);
    // Kills every tween without running a callback.
    void KillAllWithoutCallbacks();

private:
    template <class Fn>
    int ForEachTopLevel(Fn&& fn);
    template <class Matches>
    int KillMatching(bool complete, Matches&& matches);

    TweenPool& pool_;
    TweenClock& clock_;
    TweenUpdatePass& pass_;
};

}  // namespace engine
