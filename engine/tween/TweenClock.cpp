/*
 * Moves a tween's playhead, writes the value for the new position and fires callbacks on the way.
 * Drive adds a frame's delta and ends in FinishDrive; CompleteNow jumps to the end. Both go
 * through AdvanceTo, which hands sequences to SequenceTimeline and other kinds to AdvanceLeaf, and
 * SequenceTimeline calls AdvanceTo again for its entries. Reaching the end sets kCompleted but
 * kills nothing; FinishDrive and CompleteNow do that for the tween they were given, so nested
 * tweens stay in place for their sequence to replay.
 */
#include "engine/tween/TweenClock.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenKinds.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

using R = TweenRecord;
using T = TweenTiming;

void TweenClock::Drive(int32_t index, double delta) {
    R& r = pool_.Record(index);
    if (r.loops < 0 && r.duration <= 0) r.loops = 1;  // forever of nothing is once
    r.flags |= R::kInUpdate;
    AdvanceTo(index, r.pos + delta, false);
    FinishDrive(index);
}

void TweenClock::FinishDrive(int32_t index) {
    R& r = pool_.Record(index);
    if (!r.Has(R::kKilled) && r.Has(R::kPendingComplete)) {
        r.flags &= ~R::kPendingComplete;
        // An endless tween gets a finite end, the close of the loop under way: with no delay,
        // duration 2 and pos 5, two loops are done, so loops becomes 3 and the target is 6.
        if (r.loops < 0) r.loops = T::LoopsAt(r, r.pos) + 1;
        AdvanceTo(index, T::Full(r), false);
    }
    if (!r.Has(R::kKilled) && r.Has(R::kCompleted)) KillRecord(index, true);
    r.flags &= ~R::kInUpdate;
}

void TweenClock::CompleteNow(int32_t index) {
    R& r = pool_.Record(index);
    pool_.EnterBusy();
    r.flags |= R::kInUpdate;
    r.flags &= ~R::kPendingComplete;
    // Forever ends with the loop under way.
    if (r.loops < 0) r.loops = T::LoopsAt(r, r.pos) + 1;
    AdvanceTo(index, T::Full(r), false);
    if (!r.Has(R::kKilled)) KillRecord(index, true);
    r.flags &= ~R::kInUpdate;
    pool_.LeaveBusy();
}

void TweenClock::KillRecord(int32_t index, bool callbacks) {
    R& r = pool_.Record(index);
    if (r.Has(R::kKilled)) return;
    // Set before the children and OnKill run, so a kill requested from within them stops at the
    // test above.
    r.flags |= R::kKilled;
    pool_.NeedCompaction();
    // A dead target's callbacks are never run: they may well point into it.
    const bool fire = callbacks && !r.Has(R::kDead);
    for (int32_t c = r.firstChild; c != TweenPool::kNone; c = pool_.Record(c).nextSibling)
        KillRecord(c, fire);
    if (fire && r.Has(R::kHasOnKill)) Fire(index, TweenEvent::Kill);
}

void TweenClock::MarkDead(int32_t index) {
    R& r = pool_.Record(index);
    r.flags |= R::kDead;
    // A nested entry is only flagged and its sequence plays on without it; a top-level tween is
    // killed.
    if (r.parent == TweenPool::kNone) KillRecord(index, false);
}

bool TweenClock::Fire(int32_t index, TweenEvent event) {
    pool_.EnterBusy();
    pool_.CallbacksOf(index).For(event)();
    pool_.LeaveBusy();
    return !pool_.Record(index).Has(R::kKilled | R::kDead);
}

void TweenClock::AdvanceTo(int32_t index, double pos, bool silent, SequenceTimeline::Arrival arrival) {
    if (pool_.Record(index).kind == TweenKind::Sequence)
        sequences_.Advance(index, pos, silent, arrival);
    else
        AdvanceLeaf(index, pos, silent);
}

void TweenClock::AdvanceLeaf(int32_t index, double pos, bool silent) {
    R& r = pool_.Record(index);
    if (r.Has(R::kKilled | R::kDead)) return;
    // Its length as the advance begins (a callback on the way may change its loops).
    const double full = T::Full(r);
    pos = std::clamp(pos, 0.0, full);
    if (pos < r.pos) return RetreatLeaf(index, pos, silent);
    if (pos == r.pos && r.Has(R::kEntered) && (r.Has(R::kStarted) || pos < r.delay)) return;
    r.flags |= R::kEntered;
    r.pos = pos;
    if (!r.Has(R::kStarted)) {
        if (pos < r.delay) return;
        if (!StartLeaf(index, silent)) return;
    }
    // Tested again although StartLeaf has done so, because OnStart may have destroyed the target,
    // and because later frames skip StartLeaf altogether.
    if (!r.target.Alive()) return MarkDead(index);
    ApplyAt(index, pos);
    if (r.Has(R::kKilled | R::kDead)) return;
    ReportProgress(index, pos, full, silent);
}

void TweenClock::RetreatLeaf(int32_t index, double pos, bool silent) {
    R& r = pool_.Record(index);
    r.pos = pos;
    // Loops undone on the way back fire no StepComplete; the count is lowered so that they are
    // reported again when replayed.
    r.loopsDone = T::LoopsAt(r, pos);
    r.flags &= ~R::kCompleted;
    if (!r.Has(R::kStarted)) return;
    if (!r.target.Alive()) return MarkDead(index);
    if (pos <= r.delay)
        ApplyPhase(index, 0, 0);
    else
        ApplyAt(index, pos);
    if (r.Has(R::kKilled | R::kDead)) return;
    if (!silent && r.Has(R::kHasOnUpdate)) Fire(index, TweenEvent::Update);
}

bool TweenClock::StartLeaf(int32_t index, bool silent) {
    R& r = pool_.Record(index);
    if (!r.target.Alive()) {
        MarkDead(index);
        return false;
    }
    // Captured when the delay is over, and not again on later advances, since kStarted keeps them
    // out of here.
    Capture(index);
    if (r.Has(R::kKilled | R::kDead)) return false;
    r.flags |= R::kStarted;
    return silent || !r.Has(R::kHasOnStart) || Fire(index, TweenEvent::Start);
}

void TweenClock::ReportProgress(int32_t index, double pos, double full, bool silent) {
    R& r = pool_.Record(index);
    const int done = T::LoopsAt(r, pos);
    if (!silent) {
        if (r.Has(R::kHasOnUpdate) && !Fire(index, TweenEvent::Update)) return;
        // One call per finished loop even when a long frame passes several: loopsDone 1 and done 3
        // gives two calls. A silent advance skips straight to the count below.
        while (r.loopsDone < done) {
            ++r.loopsDone;
            if (r.Has(R::kHasOnStep) && !Fire(index, TweenEvent::StepComplete)) return;
        }
    }
    r.loopsDone = done;
    if (pos >= full && !r.Has(R::kCompleted)) {
        r.flags |= R::kCompleted;
        if (!silent && r.Has(R::kHasOnComplete)) Fire(index, TweenEvent::Complete);
    }
}

// ---- values

void TweenClock::Capture(int32_t index) {
    R& r = pool_.Record(index);
    if (auto capture = TweenKinds::Of(r.kind).capture) capture(r, pool_.CallbacksOf(index));
}

void TweenClock::ApplyAt(int32_t index, double pos) {
    const R& r = pool_.Record(index);
    int k = 0;
    double t = 1;
    if (r.loops == 1 && r.duration > 0) {
        // Most tweens play once: no loop arithmetic.
        t = pos >= T::Full(r) ? 1.0 : T::Progress(pos - r.delay, T::PerDuration(r.duration));
    } else if (r.duration > 0 && !(r.loops >= 0 && pos >= T::Full(r))) {
        // For delay 1, duration 2 and pos 6, local is 5, n is 2 and t is 0.5.
        const double local = std::max(0.0, pos - r.delay);
        const double n = std::floor(local / r.duration);
        k = static_cast<int>(n);
        t = std::clamp((local - n * r.duration) / r.duration, 0.0, 1.0);
        // Rounding can carry k past the last loop just before the end; it is pinned to that loop's
        // end.
        if (r.loops >= 0 && k >= r.loops) k = r.loops - 1, t = 1;
    } else if (r.loops > 0) {
        // Finished or of no length: the last loop at its end, with t still 1. Two yoyo loops give
        // k = 1, which is mirrored and so ends at lin 0.
        k = r.loops - 1;
    }
    ApplyPhase(index, k, t);
}

void TweenClock::ApplyPhase(int32_t index, int k, double t) {
    R& r = pool_.Record(index);
    const TweenKindInfo& kind = TweenKinds::Of(r.kind);
    if (!kind.apply) return;
    TweenBlend b{};
    // Mirrored before easing, so the way back follows the same curve in reverse.
    b.lin = T::Mirrored(r, k) ? 1 - t : t;
    b.eased = Easing::Evaluate(r.ease, static_cast<float>(b.lin));
    b.steps = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
    for (int i = 0; i < kind.dims; ++i) b.v[i] = T::Blend(b.eased, r.start[i], r.end[i], b.steps);
    kind.apply(r, pool_.CallbacksOf(index), b);
}

}  // namespace engine
