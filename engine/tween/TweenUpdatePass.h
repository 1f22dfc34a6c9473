#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/tween/TweenUpdateList.h"

namespace engine {

class TweenClock;
class TweenPool;

// Runs an update list once per frame or physics step. Plain one-shot tweens under way (see
// TweenListEntry) are advanced from their list entries alone, with their setters copied into
// the entries: a run of neighbours with one kind of setter and one ease has its clocks moved
// and eased in straight loops and its setters called by one loop with the setter inlined.
// Everything else goes the full way through the clock. The fast path computes the full path's
// values to the bit, so a tween lands on the same values either way.
class TweenUpdatePass {
public:
    TweenUpdatePass(TweenPool& pool, TweenClock& clock) : pool_(pool), clock_(clock) {}

    void Run(int list, float scaledDelta, float unscaledDelta);
    // Whether e may join a run that `first` begins: fast, with the same setter, ease and clock.
    static bool SameRun(const TweenListEntry& e, const TweenListEntry& first) {
        return e.fast && e.set == first.set && e.ease == first.ease && e.unscaled == first.unscaled;
    }
    // Writes a fast entry's clock (and its setter's state) back to the record; the entry is an
    // ordinary one again until the next pass finds it qualifies.
    void Settle(int32_t index);

private:
    // The full way for entry i of n: the record's clock, then the fast path when it qualifies.
    void StepFull(int list, size_t i, size_t n, double scaled, double unscaled);
    // Turns entry i of the list fast when its record qualifies.
    void TryFast(int list, size_t i);
    // Advances the run of fast entries from slot j of the block on (see RunFast in the .cpp)
    // and calls their setters in one loop; returns how many it advanced (0: the first goes
    // one at a time).
    size_t RunFast(TweenUpdateList::Block& b, size_t j, size_t count, double delta);
    // Moves the clocks of the run from slot j on (at most `most` entries) and puts their
    // values in values_; returns the run's length.
    template <Ease E>
    size_t Advance(TweenUpdateList::Block& b, size_t j, size_t most, double delta);

    // A setter of the run touched a tween: ends the `ran` updates made, takes back the rest.
    void EndStoppedRun(TweenUpdateList::Block& b, size_t j, size_t ran, size_t n);
    // Stops the run whose setter runs now and gives the tweens it has not reached yet their
    // clocks back.
    void RewindRun();
    // Advances the fast entry in slot s; false when the step needs the full path (its end).
    bool StepFast(TweenUpdateList::Block& b, size_t s, double delta);
    static float ValueAt(const TweenUpdateList::Block& b, size_t s, double pos);
    // The setter settled its own tween (it used the tween's handle): the update ends the full way.
    void EndSettledUpdate(TweenListEntry& entry);

    TweenPool& pool_;
    TweenClock& clock_;
    static constexpr size_t kRun = 256;
    static constexpr bool kNeverStop = false;

    int32_t fastRunning_ = -1;  // the fast entry whose setter runs now, one at a time
    bool fastSettled_ = false;  // ... and that was settled from inside it
    // The run whose setters run now: its block (nullptr: none), first slot, length, which one
    // runs, whether a setter touched a tween, and whether its tweens not reached yet have
    // their clocks back.
    struct RunState {
        TweenUpdateList::Block* block = nullptr;
        size_t begin = 0, size = 0, at = 0;
        bool stop = false, rewound = false;
    };
    RunState run_;
    // The run's clocks before it moved them, their progress and the values it sets.
    double before_[kRun];
    float progress_[kRun];
    float values_[kRun];
};

}  // namespace engine
