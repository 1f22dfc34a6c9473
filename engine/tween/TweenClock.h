#pragma once

#include <cstdint>

#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenPool;

// Moves records along their own clocks: a record's state is a function of its position, so
// jumping to a position and getting there in small steps end alike. Fires the callbacks on
// the way, and applies the values through the record's kind.
class TweenClock {
public:
    explicit TweenClock(TweenPool& pool) : pool_(pool), sequences_(pool, *this) {}

    // One update of a top-level tween by `delta` seconds, finished (completed or killed) when
    // it reaches its end.
    void Drive(int32_t index, double delta);
    // The end of a Drive: a completion asked for meanwhile, then the kill of a finished tween.
    void FinishDrive(int32_t index);
    // Jumps to the end with every callback on the way, then kills the tween.
    void CompleteNow(int32_t index);

    // Moves the record's clock to `pos`; silent: no callbacks.
    void AdvanceTo(int32_t index, double pos, bool silent,
                   SequenceTimeline::Arrival arrival = SequenceTimeline::Arrival::Within);
    void KillRecord(int32_t index, bool callbacks);
    // Its target went away: inert from now on, without callbacks.
    void MarkDead(int32_t index);
    // Runs one of the record's callbacks; false when that killed the record.
    bool Fire(int32_t index, TweenEvent event);
    // k: loop index, t: linear progress in the loop.
    void ApplyPhase(int32_t index, int k, double t);

private:
    void AdvanceLeaf(int32_t index, double pos, bool silent);
    // Played backwards by a yoyo sequence.
    void RetreatLeaf(int32_t index, double pos, bool silent);
    // Its delay is over: start values captured, OnStart fired. False when that ended it.
    bool StartLeaf(int32_t index, bool silent);
    // Loops completed and the end reached, with their callbacks.
    void ReportProgress(int32_t index, double pos, double full, bool silent);
    void Capture(int32_t index);
    void ApplyAt(int32_t index, double pos);

    TweenPool& pool_;
    SequenceTimeline sequences_;
};

}  // namespace engine
