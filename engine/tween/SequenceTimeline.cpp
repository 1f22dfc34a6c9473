/*
 * Moves a sequence's playhead and carries its entries along. Advance sends forward moves through
 * PlayLoops and backward ones through Retreat; both turn the sequence's own clock, which includes
 * delay and loops, into inner time between 0 and its duration. PlayInner cuts that inner move at
 * the moments NextEvent finds and visits the entries for each piece through TweenClock, which
 * comes back to Advance for nested sequences. Callbacks may end the sequence midway, so the kGone
 * flags are tested again after calls that can run them.
 */
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

using R = TweenRecord;
using T = TweenTiming;
constexpr int32_t kNone = TweenPool::kNone;
constexpr uint32_t kGone = R::kKilled | R::kDead;

void SequenceTimeline::Advance(int32_t index, double pos, bool silent, Arrival arrival) {
    R& r = pool_.Record(index);
    if (r.Has(kGone)) return;
    if (!r.target.Alive()) return clock_.MarkDead(index);
    // Its length as the advance begins (a callback on the way may change its loops).
    const double full = T::Full(r);
    pos = std::clamp(pos, 0.0, full);
    // Coming back from beyond the end finds pos equal to r.pos, yet the end edge still has to be
    // crossed, so that case retreats too. An entry of length 2 inserted at 1 meets it when the
    // parent goes from 3.5 to 3.
    if (pos < r.pos || (pos == r.pos && arrival == Arrival::FromBeyond))
        return Retreat(index, pos, silent, arrival);
    // Back from a retreat to its start and entered again from before: its start is due again.
    if (arrival == Arrival::FromBefore && r.Has(R::kStarted)) r.flags |= R::kFresh;
    // An unchanged position is not enough to stop here: a sequence without a delay is at 0 before
    // it has begun, and a fresh one still owes the entries at its start.
    if (pos == r.pos && r.Has(R::kEntered) && (r.Has(R::kStarted) ? !r.Has(R::kFresh) : pos < r.delay))
        return;
    r.flags |= R::kEntered | R::kLocked;
    if (PlayLoops(index, pos, full, silent) != Step::Finished) return;
    if (!silent && r.Has(R::kHasOnUpdate) && !clock_.Fire(index, TweenEvent::Update)) return;
    if (r.pos >= full && !r.Has(R::kCompleted)) {
        r.flags |= R::kCompleted;
        if (!silent && r.Has(R::kHasOnComplete)) clock_.Fire(index, TweenEvent::Complete);
    }
}

SequenceTimeline::Step SequenceTimeline::PlayLoops(int32_t index, double pos, double full, bool silent) {
    R& r = pool_.Record(index);
    double cur = r.pos;
    while (true) {
        if (!r.Has(R::kStarted)) {
            if (pos < r.delay) {
                r.pos = pos;
                return Step::Stopped;
            }
            if (!Begin(index, silent)) return Step::Stopped;
            cur = r.pos;
        }
        const bool fresh = r.Has(R::kFresh);
        // Landing exactly on a loop boundary leaves a restarted loop fresh, so one more pass of
        // zero length plays its entries at time 0. With three loops of 2, no delay and pos 4, the
        // passes end at 2, 4 and 4 again.
        if (cur >= pos && !fresh) return Step::Finished;
        r.flags &= ~R::kFresh;
        const Step step = r.duration <= 0 ? PlayInstant(index, full, silent)
                                          : PlayLoop(index, cur, pos, full, fresh, silent);
        if (step != Step::Continue) return step;
    }
}

bool SequenceTimeline::Begin(int32_t index, bool silent) {
    R& r = pool_.Record(index);
    r.flags |= R::kStarted | R::kFresh;
    r.pos = r.delay;
    // OnStart runs once, even when a parent rewinds the sequence and plays it again.
    if (r.Has(R::kStartFired)) return true;
    // Set even when silent, so a start passed over silently is not announced by a later Begin.
    r.flags |= R::kStartFired;
    return silent || !r.Has(R::kHasOnStart) || clock_.Fire(index, TweenEvent::Start);
}

SequenceTimeline::Step SequenceTimeline::PlayLoop(int32_t index, double& cur, double pos, double full,
                                                  bool fresh, bool silent) {
    R& r = pool_.Record(index);
    const int k = r.loopsDone;
    const bool last = r.loops >= 0 && k >= r.loops - 1;
    const double loopStart = r.delay + k * r.duration;
    // The last loop ends on `full` itself, the value pos was clamped to, so the equality tests
    // below hold despite rounding.
    const double loopEnd = last ? full : loopStart + r.duration;
    const double segEnd = std::min(pos, loopEnd);
    const bool mirrored = T::Mirrored(r, k);
    const double x0 = fresh ? 0.0 : std::clamp(cur - loopStart, 0.0, r.duration);
    const double x1 = segEnd == loopEnd ? r.duration : std::clamp(segEnd - loopStart, 0.0, r.duration);
    PlayInner(index, T::InnerTime(r, x0, mirrored), T::InnerTime(r, x1, mirrored), fresh, silent);
    if (r.Has(kGone)) return Step::Stopped;
    cur = r.pos = segEnd;
    if (segEnd != loopEnd) return Step::Continue;
    r.loopsDone = k + 1;
    if (!silent && r.Has(R::kHasOnStep) && !clock_.Fire(index, TweenEvent::StepComplete))
        return Step::Stopped;
    if (last) return Step::Finished;
    // A yoyo loop turns round where it stands, and without kFresh a callback at the turning point
    // does not fire a second time. Other loop types start again from rewound entries with the
    // start edge due.
    if (r.loopType != LoopType::Yoyo) {
        RewindEntries(index);
        if (r.Has(kGone)) return Step::Stopped;
        r.flags |= R::kFresh;
    }
    return Step::Continue;
}

SequenceTimeline::Step SequenceTimeline::PlayInstant(int32_t index, double full, bool silent) {
    R& r = pool_.Record(index);
    // One visit stands for all the loops: with 3 loops the entries play once, StepComplete fires
    // once and loopsDone becomes 3.
    VisitEntries(index, 0, 0, true, silent);
    if (r.Has(kGone)) return Step::Stopped;
    r.pos = full;
    r.loopsDone = std::max(1, r.loops);
    if (!silent && r.Has(R::kHasOnStep) && !clock_.Fire(index, TweenEvent::StepComplete))
        return Step::Stopped;
    return Step::Finished;
}

void SequenceTimeline::Retreat(int32_t index, double pos, bool silent, Arrival arrival) {
    R& r = pool_.Record(index);
    r.flags &= ~R::kCompleted;
    if (!r.Has(R::kStarted)) {
        r.pos = pos;
        return;
    }
    // A single loop can be walked backwards directly. Positions inside the delay clamp to inner
    // time 0: with delay 1 and duration 2, going from 2.5 to 0.5 moves the entries from 1.5 to 0.
    if (r.loops == 1 && r.duration > 0) {
        const double x0 = std::clamp(r.pos - r.delay, 0.0, r.duration);
        const double x1 = std::clamp(pos - r.delay, 0.0, r.duration);
        r.pos = pos;
        r.loopsDone = 0;
        PlayInner(index, T::InnerTime(r, x0, false), T::InnerTime(r, x1, false),
                  arrival == Arrival::FromBeyond, silent);
        if (r.Has(kGone)) return;
        if (!silent && r.Has(R::kHasOnUpdate)) clock_.Fire(index, TweenEvent::Update);
        return;
    }
    // A looping nested sequence played backwards: replay it silently from its start.
    RewindEntries(index);
    if (r.Has(kGone)) return;
    r.pos = 0;
    r.loopsDone = 0;
    // With the position at 0 and arrival Within, the Advance below can only move forwards, so it
    // does not come back to Retreat.
    r.flags &= ~(R::kStarted | R::kFresh);
    Advance(index, pos, true, Arrival::Within);
}

// `from` equal to `to` still makes one visit, which is how entries at a fresh start get played.
// With entries covering 0 to 1 and 1 to 2, moving from 0.5 to 3 visits up to 1, then 2, then 3.
void SequenceTimeline::PlayInner(int32_t seq, double from, double to, bool fresh, bool silent) {
    R& s = pool_.Record(seq);
    const bool forward = to >= from;
    double cur = from;
    bool first = fresh;
    while (true) {
        // Stop at the next moment anything inside starts, loops, ends or fires, so that
        // moments are handled in time order however long the step.
        double next = to;
        if (cur != to) {
            const double lo = forward ? cur : to, hi = forward ? to : cur;
            double best = forward ? hi : lo;
            for (int32_t c = s.firstChild; c != kNone; c = pool_.Record(c).nextSibling)
                NextEvent(c, pool_.Record(c).insertAt, lo, hi, forward, best);
            next = best;
        }
        VisitEntries(seq, cur, next, first, silent);
        if (s.Has(kGone)) return;
        first = false;
        if (next == to) return;
        cur = next;
    }
}

void SequenceTimeline::VisitEntries(int32_t seq, double from, double to, bool fresh, bool silent) {
    if (to >= from)
        VisitForwards(seq, from, to, fresh, silent);
    else
        VisitBackwards(seq, from, to, fresh, silent);
}

void SequenceTimeline::VisitForwards(int32_t seq, double from, double to, bool fresh, bool silent) {
    const R& s = pool_.Record(seq);
    for (int32_t c = s.firstChild; c != kNone; c = pool_.Record(c).nextSibling) {
        const R& e = pool_.Record(c);
        if (e.kind == TweenKind::Callback) {
            const double t = e.insertAt;
            // The range excludes `from` and includes `to`, so a callback lying on a cut fires in
            // the piece that reaches it and not in the next. Only a fresh start includes `from`.
            if ((fresh ? t >= from : t > from) && t <= to && !silent && e.Has(R::kHasOnComplete))
                clock_.Fire(c, TweenEvent::Complete);
        } else if (to >= e.insertAt) {
            const bool before = from < e.insertAt || (fresh && from == e.insertAt);
            clock_.AdvanceTo(c, to - e.insertAt, silent, before ? Arrival::FromBefore : Arrival::Within);
        }
        if (s.Has(kGone)) return;
    }
}

void SequenceTimeline::VisitBackwards(int32_t seq, double from, double to, bool fresh, bool silent) {
    const R& s = pool_.Record(seq);
    for (int32_t c = s.lastChild; c != kNone; c = pool_.Record(c).prevSibling) {
        const R& e = pool_.Record(c);
        if (e.kind == TweenKind::Callback) {
            const double t = e.insertAt;
            if (t >= to && (fresh ? t <= from : t < from) && !silent && e.Has(R::kHasOnComplete))
                clock_.Fire(c, TweenEvent::Complete);
        } else if (e.Has(R::kEntered)) {
            // Still beyond its end: nothing changes for it yet.
            const double full = T::Full(e);
            // For an entry at 1 of length 2, going from 4 to 3.5 is skipped, and going from 3.5 to
            // 3 reaches its end with FromBeyond. A playhead already before the entry holds it at
            // 0.
            if (to - e.insertAt <= full)
                clock_.AdvanceTo(c, std::max(0.0, to - e.insertAt), silent,
                                 from - e.insertAt > full ? Arrival::FromBeyond : Arrival::Within);
        }
        if (s.Has(kGone)) return;
    }
}

namespace {

// Narrows `best` to x when x lies strictly inside (lo, hi) and is nearer in the direction
// searched.
void Consider(double x, double lo, double hi, bool forward, double& best) {
    if (x > lo && x < hi) best = forward ? std::min(best, x) : std::max(best, x);
}

}  // namespace

void SequenceTimeline::NextEvent(int32_t index, double base, double lo, double hi, bool forward,
                                 double& best) const {
    const R& r = pool_.Record(index);
    if (r.kind == TweenKind::Callback) return Consider(base, lo, hi, forward, best);
    if (r.Has(kGone)) return;
    const double origin = base + r.delay;
    Consider(origin, lo, hi, forward, best);
    if (r.duration <= 0) return;
    const double d = r.duration;
    const int loops = r.loops < 0 ? 1 : r.loops;
    // Its own loop ends; the neighbours too, against rounding.
    const double j = forward ? std::floor((lo - origin) / d) + 1 : std::ceil((hi - origin) / d) - 1;
    // With origin 1, d 2 and lo 3.5 going forwards, j is 2, so 3, 5 and 7 are tried where there
    // are that many loops; Consider drops 3 and prefers 5.
    for (int step = -1; step <= 1; ++step) {
        const double jj = j + step;
        if (jj >= 1 && jj <= loops) Consider(origin + jj * d, lo, hi, forward, best);
    }
    if (r.kind == TweenKind::Sequence) NextEventInside(index, origin, lo, hi, forward, best);
}

void SequenceTimeline::NextEventInside(int32_t index, double origin, double lo, double hi, bool forward,
                                       double& best) const {
    // The entries inside the loops that overlap the interval, nearest loop first.
    const R& r = pool_.Record(index);
    const double d = r.duration;
    const int loops = r.loops < 0 ? 1 : r.loops;
    const int kLo = static_cast<int>(std::clamp(std::floor((lo - origin) / d), 0.0, loops - 1.0));
    const int kHi = static_cast<int>(std::clamp(std::floor((hi - origin) / d), 0.0, loops - 1.0));
    for (int n = 0; n <= kHi - kLo; ++n) {
        const int k = forward ? kLo + n : kHi - n;
        const double loopStart = origin + k * d;
        const double x0 = std::clamp(lo - loopStart, 0.0, d), x1 = std::clamp(hi - loopStart, 0.0, d);
        if (x1 <= x0) continue;
        const bool mirrored = T::Mirrored(r, k);
        const double i0 = T::InnerTime(r, x0, mirrored), i1 = T::InnerTime(r, x1, mirrored);
        const double innerLo = std::min(i0, i1), innerHi = std::max(i0, i1);
        // A mirrored loop runs its inner time the other way, so the search turns round with it.
        // For d 2, origin 0 and the window 2.5 to 4 in mirrored loop 1, inner time is searched
        // from 1.5 down to 0, and a moment at 1 maps back to 3.
        const bool innerForward = forward != mirrored;
        double inner = innerForward ? innerHi : innerLo;
        for (int32_t c = r.firstChild; c != kNone; c = pool_.Record(c).nextSibling)
            NextEvent(c, pool_.Record(c).insertAt, innerLo, innerHi, innerForward, inner);
        // `inner` starts at the far limit, so only a value strictly inside is a find. Moments on a
        // loop boundary are already covered by the origin and loop ends in NextEvent.
        if (inner > innerLo && inner < innerHi) {
            Consider(loopStart + T::OuterTime(r, inner, mirrored), lo, hi, forward, best);
            return;
        }
    }
}

void SequenceTimeline::RewindEntries(int32_t seq) {
    // Last to first, so that entries animating the same value leave the earliest start value.
    for (int32_t c = pool_.Record(seq).lastChild; c != kNone; c = pool_.Record(c).prevSibling) {
        R& e = pool_.Record(c);
        if (e.kind == TweenKind::Callback || e.Has(R::kDead)) continue;
        if (e.kind == TweenKind::Sequence) {
            RewindEntries(c);
            // kStartFired is kept, so playing again does not repeat OnStart; clearing kStarted
            // makes the next advance go through the delay and Begin again.
            e.flags &= ~(R::kStarted | R::kEntered | R::kCompleted | R::kFresh);
        } else {
            if (e.Has(R::kStarted)) {
                if (!e.target.Alive()) {
                    clock_.MarkDead(c);
                    continue;
                }
                clock_.ApplyPhase(c, 0, 0);
            }
            // A leaf keeps kStarted, so it goes on using the start values it captured the first
            // time; its completion becomes due again.
            e.flags &= ~R::kCompleted;
        }
        e.pos = 0;
        e.loopsDone = 0;
        if (pool_.Record(seq).Has(R::kKilled)) return;
    }
}

}  // namespace engine
