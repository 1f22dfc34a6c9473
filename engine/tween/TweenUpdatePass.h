#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tween/TweenUpdateList.h"

namespace engine {

class TweenClock;
class TweenPool;

// Runs an update list once per frame or physics step. A plain one-shot tween under way (see
// TweenListEntry) is advanced from its list entry alone, with the setter copied into the entry
// and called through a plain function pointer; everything else goes the full way through the
// clock. The fast path's arithmetic is the full path's, so a tween lands on the same values
// either way.
class TweenUpdatePass {
public:
    TweenUpdatePass(TweenPool& pool, TweenClock& clock) : pool_(pool), clock_(clock) {}

    void Run(int list, float scaledDelta, float unscaledDelta);
    // Writes a fast entry's clock (and its setter's state) back to the record; the entry is an
    // ordinary one again until the next pass finds it qualifies.
    void Settle(int32_t index);

private:
    // The full way for entry i of n: the record's clock, then the fast path when it qualifies.
    void StepFull(int list, size_t i, size_t n, double scaled, double unscaled);
    // Turns the entry fast when its record qualifies.
    void TryFast(TweenListEntry& entry);
    // Advances a fast entry; false when the step needs the full path (it reaches its end).
    bool StepFast(TweenListEntry& entry, double delta);
    // The setter settled its own tween (it used the tween's handle): the update ends the full way.
    void EndSettledUpdate(TweenListEntry& entry);

    TweenPool& pool_;
    TweenClock& clock_;
    int32_t fastRunning_ = -1;  // the fast entry whose setter runs now
    bool fastSettled_ = false;  // ... and that was settled from inside it
};

}  // namespace engine
