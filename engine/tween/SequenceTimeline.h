#pragma once

#include <cstdint>

namespace engine {

class TweenClock;
class TweenPool;

// Plays a sequence's entries along its timeline. An advance is split at every time where any
// entry (at any depth) starts, loops, ends or fires, and those moments are handled in time
// order (ties in entry order), so one long frame lands a sequence exactly where many short
// frames would, with the same callbacks in the same order. A yoyo loop plays the entries
// backwards.
class SequenceTimeline {
public:
    // How a parent's playhead comes into an entry's span: from outside it, the edge it enters
    // by is crossed (its callbacks fire) rather than revisited.
    enum class Arrival : uint8_t { Within, FromBefore, FromBeyond };

    SequenceTimeline(TweenPool& pool, TweenClock& clock) : pool_(pool), clock_(clock) {}

    // Moves the sequence's own clock to `pos`; silent: no callbacks.
    void Advance(int32_t index, double pos, bool silent, Arrival arrival);

private:
    // What a step of the sequence's own clock leaves to do.
    enum class Step : uint8_t { Stopped, Finished, Continue };

    // The sequence's clock runs forwards to `pos`, loop by loop (`full`: its length); Finished when its
    // update is due (Stopped: a callback ended it, or its delay still runs).
    Step PlayLoops(int32_t index, double pos, double full, bool silent);
    // Its delay is over: its first loop begins.
    bool Begin(int32_t index, bool silent);
    // Plays the loop under way from `cur` towards `pos`, up to its end.
    Step PlayLoop(int32_t index, double& cur, double pos, double full, bool fresh, bool silent);
    // A sequence of no length: everything in it sits at time 0.
    Step PlayInstant(int32_t index, double full, bool silent);
    void Retreat(int32_t index, double pos, bool silent, Arrival arrival);
    // Moves the entries' playhead from `from` to `to` (either way), one moment at a time.
    void PlayInner(int32_t seq, double from, double to, bool fresh, bool silent);
    void VisitEntries(int32_t seq, double from, double to, bool fresh, bool silent);
    void VisitForwards(int32_t seq, double from, double to, bool fresh, bool silent);
    void VisitBackwards(int32_t seq, double from, double to, bool fresh, bool silent);
    // Narrows `best` to the entry's nearest moment strictly inside (lo, hi), looking forwards
    // or backwards; `base` is where the entry starts on the timeline searched.
    void NextEvent(int32_t index, double base, double lo, double hi, bool forward, double& best) const;
    void NextEventInside(int32_t index, double origin, double lo, double hi, bool forward,
                         double& best) const;
    // Puts the entries back at their start, last to first.
    void RewindEntries(int32_t seq);

    TweenPool& pool_;
    TweenClock& clock_;
};

}  // namespace engine
