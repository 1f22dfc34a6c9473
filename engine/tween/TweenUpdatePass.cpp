#include "engine/tween/TweenUpdatePass.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenKinds.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

using R = TweenRecord;

void TweenUpdatePass::Run(int list, float scaledDelta, float unscaledDelta) {
    pool_.EnterBusy();
    TweenUpdateList& entries = pool_.List(list);
    const double scaled = scaledDelta, unscaled = list == TweenPool::kFrameList ? unscaledDelta : scaledDelta;
    // A pass run from inside a setter (of a run, or one at a time): the outer run's tweens not
    // reached yet get their clocks back first (this pass may move them), and the outer state
    // is kept for when the setter returns.
    if (run_.block) RewindRun();
    const RunState outerRun = run_;
    const int32_t outerRunning = fastRunning_;
    run_ = {};
    // Tweens created during the pass start with the next one.
    const size_t n = entries.size();
    // Block by block: a block never moves, even when a callback adds entries to the list.
    for (size_t first = 0; first < n; first += TweenUpdateList::kBlockSize) {
        TweenUpdateList::Block& block = entries.BlockAt(first >> TweenUpdateList::kBlockBits);
        const size_t count = std::min(TweenUpdateList::kBlockSize, n - first);
        for (size_t j = 0; j < count;) {
            TweenListEntry& entry = block.entries[j];
            if (entry.fast) {
                const double delta = entry.unscaled ? unscaled : scaled;
                if (const size_t done = RunFast(block, j, count, delta)) {
                    j += done;
                    continue;
                }
                if (StepFast(block, j, delta)) {
                    ++j;
                    continue;
                }
            }
            StepFull(list, first + j, n, scaled, unscaled);
            ++j;
        }
    }
    run_ = outerRun;
    fastRunning_ = outerRunning;
    pool_.LeaveBusy();
    pool_.CompactIfIdle();
}

size_t TweenUpdatePass::RunFast(TweenUpdateList::Block& b, size_t j, size_t count, double delta) {
    // A run: fast entries from j on with one setter, one ease and one clock, none of them at
    // its end (that goes one at a time, with its callbacks, in StepFast).
    if (!(delta > 0)) return 0;
    const TweenListEntry& first = b.entries[j];
    const size_t most = std::min(count - j, kRun);
    // Every clock of the run moves first, then the setters run in one loop. Anything a setter
    // does to a tween settles it (Settle), which stops the run and puts back the clocks not
    // reached yet: to every setter the others look as they would one at a time.
    size_t n = 0;
    switch (first.ease) {
        case Ease::Linear:
            n = Advance<Ease::Linear>(b, j, most, delta);
            break;
        case Ease::InQuad:
            n = Advance<Ease::InQuad>(b, j, most, delta);
            break;
        case Ease::OutQuad:
            n = Advance<Ease::OutQuad>(b, j, most, delta);
            break;
        case Ease::InOutQuad:
            n = Advance<Ease::InOutQuad>(b, j, most, delta);
            break;
        case Ease::InCubic:
            n = Advance<Ease::InCubic>(b, j, most, delta);
            break;
        case Ease::OutCubic:
            n = Advance<Ease::OutCubic>(b, j, most, delta);
            break;
        case Ease::InOutCubic:
            n = Advance<Ease::InOutCubic>(b, j, most, delta);
            break;
    }
    if (n == 0) return 0;
    if (!first.set) return n;  // delays: nothing to set
    run_ = {&b, j, n, 0, false, false};
    const size_t ran =
        first.set(b.entries[j].capture, sizeof(TweenListEntry), values_, n, run_.at, run_.stop);
    const bool stopped = run_.stop;
    if (stopped) [[unlikely]]
        EndStoppedRun(b, j, ran, n);
    run_ = {};
    return stopped ? ran : n;
}

namespace {

// Moves the clocks of the run from entries[0] on (at most n) by delta and writes each one's
// progress (TweenTiming::Progress) to t, until it meets an entry that is not like the first
// (TweenUpdatePass::SameRun), reaches its end or does not move: then it stops soon after
// (ends) and says how many clocks it moved, that one included.
struct ClockStep {
    size_t moved = 0;
    bool ends = false;
};

ClockStep StepClocks(const TweenListEntry* entries, double* __restrict pos, double* __restrict before,
                     float* __restrict t, const double* __restrict stop, const double* __restrict perDuration,
                     const float* __restrict delay, size_t n, double delta) {
    ClockStep step;
    size_t k = 0;
#if defined(__SSE2__)
    // Two at a time in the lanes of a register.
    const __m128d d = _mm_set1_pd(delta), zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
    const __m128i key = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
    for (; k + 2 <= n; k += 2) {
        const __m128d was = _mm_loadu_pd(pos + k), now = _mm_add_pd(was, d);
        _mm_storeu_pd(before + k, was);
        _mm_storeu_pd(pos + k, now);
        const __m128d end = _mm_or_pd(_mm_cmpnlt_pd(now, _mm_loadu_pd(stop + k)), _mm_cmpeq_pd(now, was));
        const __m128d from =
            _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(delay + k))));
        const __m128d q = _mm_mul_pd(_mm_sub_pd(now, from), _mm_loadu_pd(perDuration + k));
        // std::clamp's result: maxpd gives its second operand for -0 (so +0, where std::clamp
        // keeps -0; every ease maps both to +0).
        _mm_storel_pi(reinterpret_cast<__m64*>(t + k), _mm_cvtpd_ps(_mm_min_pd(_mm_max_pd(q, zero), one)));
        // Bytes 4 to 15 of both entries as the first's (the index, bytes 0 to 3, differs).
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + k)), key)) &
                         _mm_movemask_epi8(_mm_cmpeq_epi32(
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + k + 1)), key));
        if (_mm_movemask_pd(end) != 0 || (same | 0xF) != 0xFFFF) [[unlikely]] {
            step.moved = k + 2;
            step.ends = true;
            return step;
        }
    }
#endif
    for (; k < n; ++k) {
        const double was = pos[k], now = was + delta;
        before[k] = was;
        pos[k] = now;
        t[k] = static_cast<float>(TweenTiming::Progress(now - delay[k], perDuration[k]));
        if (!(now < stop[k]) || now == was || !TweenUpdatePass::SameRun(entries[k], entries[0])) {
            step.moved = k + 1;
            step.ends = true;
            return step;
        }
    }
    step.moved = n;
    return step;
}

}  // namespace

template <Ease E>
size_t TweenUpdatePass::Advance(TweenUpdateList::Block& b, size_t j, size_t most, double delta) {
    // Straight loops, so that several entries run at once: the clocks and their progress,
    // then the ease and the blend. The entry that ends the run (one not like the first, or
    // at its end, or not moving) is found after: it and those after it get their clocks back
    // and go one at a time.
    const TweenListEntry* entries = b.entries + j;
    double* __restrict pos = b.pos + j;
    const double* __restrict stop = b.stop + j;
    const float* __restrict start = b.start + j, * __restrict end = b.end + j;
    const ClockStep step =
        StepClocks(entries, pos, before_, progress_, stop, b.perDuration + j, b.delay + j, most, delta);
    size_t n = step.moved;
    if (step.ends) {
        size_t k = 0;
        while (k < n && SameRun(entries[k], entries[0]) && pos[k] < stop[k] && pos[k] != before_[k]) ++k;
        for (size_t i = k; i < n; ++i) pos[i] = before_[i];
        n = k;
    }
    float* __restrict values = values_;
    const float* __restrict t = progress_;
    for (size_t k = 0; k < n; ++k) {
        // The full path's arithmetic (TweenClock::ApplyPhase for one loop).
        const float eased = Easing::EvaluateWithin(E, t[k]);
        values[k] = TweenTiming::Blend(eased, start[k], end[k], 0.0f);
    }
    return n;
}

void TweenUpdatePass::EndStoppedRun(TweenUpdateList::Block& b, size_t j, size_t ran, size_t n) {
    if (fastSettled_) EndSettledUpdate(b.entries[j + ran - 1]);
    // Their setters did not run: their clocks go back, and they go on one at a time.
    if (!run_.rewound)
        for (size_t k = ran; k < n; ++k)
            if (b.entries[j + k].fast) b.pos[j + k] = before_[k];
}

void TweenUpdatePass::RewindRun() {
    run_.stop = true;
    if (run_.rewound) return;
    run_.rewound = true;
    for (size_t k = run_.at + 1; k < run_.size; ++k)
        if (run_.block->entries[run_.begin + k].fast) run_.block->pos[run_.begin + k] = before_[k];
}

void TweenUpdatePass::StepFull(int list, size_t i, size_t n, double scaled, double unscaled) {
    TweenUpdateList& entries = pool_.List(list);
    constexpr size_t kAhead = 4;
    if (i + kAhead < n && !entries[i + kAhead].fast) {
        // Records are walked in list order but the callables sit in a second array: fetch
        // both a few records ahead.
        const int32_t next = entries[i + kAhead].index;
        __builtin_prefetch(&pool_.Record(next));
        __builtin_prefetch(&pool_.CallbacksOf(next));
    }
    const int32_t index = entries[i].index;
    R& r = pool_.Record(index);
    if (!TweenPool::Holds(r, list, i) || r.Has(R::kKilled | R::kPaused)) return;
    clock_.Drive(index, r.mode == UpdateMode::Unscaled ? unscaled : scaled);
    if (TweenPool::Holds(r, list, i)) TryFast(list, i);
}

void TweenUpdatePass::TryFast(int list, size_t i) {
    TweenListEntry& entry = pool_.List(list)[i];
    const R& r = pool_.Record(entry.index);
    const TweenKindInfo& kind = TweenKinds::Of(r.kind);
    if (!kind.plainFloat || !r.target.Empty() || r.loops != 1 || !(r.duration > 0)) return;
    constexpr uint32_t kBlocking = R::kKilled | R::kPaused | R::kCompleted | R::kDead | R::kPendingComplete |
                                   R::kInUpdate | R::kHasOnUpdate | R::kHasOnStep;
    if (!r.Has(R::kStarted) || r.Has(kBlocking) || r.parent != TweenPool::kNone) return;
    if (!(r.pos < TweenTiming::Full(r))) return;
    // Its delay as a float, so that it fits the block's array; one set otherwise (not through
    // the float API) keeps it on the full path.
    const float delay = static_cast<float>(r.delay);
    if (delay != r.delay) return;
    entry.set = nullptr;
    const bool setsValue = kind.apply != nullptr;
    if (setsValue && !pool_.CallbacksOf(entry.index)
                          .access.Float()
                          .set.CopyTrivially(entry.set, entry.capture, sizeof entry.capture))
        return;
    TweenUpdateList::Block& b = pool_.List(list).BlockOf(i);
    const size_t s = TweenUpdateList::Slot(i);
    entry.ease = r.ease;
    entry.unscaled = r.mode == UpdateMode::Unscaled;
    b.start[s] = r.start[0];
    b.end[s] = r.end[0];
    b.pos[s] = r.pos;
    b.delay[s] = delay;
    b.stop[s] = TweenTiming::Full(r);
    b.perDuration[s] = TweenTiming::PerDuration(r.duration);
    entry.fast = true;
}

void TweenUpdatePass::Settle(int32_t index) {
    R& r = pool_.Record(index);
    if (r.list == R::kNoList) return;
    TweenUpdateList& entries = pool_.List(r.list);
    const size_t i = static_cast<size_t>(r.listPos);
    TweenListEntry& entry = entries[i];
    if (!entry.fast || entry.index != index) return;
    TweenUpdateList::Block& b = entries.BlockOf(i);
    const size_t s = TweenUpdateList::Slot(i);
    int32_t running = fastRunning_;
    if (run_.block) {
        // A setter of a run touched a tween: the run stops after it. A tween of the run not
        // reached yet has not moved.
        run_.stop = true;
        running = run_.block->entries[run_.begin + run_.at].index;
        if (&b == run_.block && s > run_.begin + run_.at && s < run_.begin + run_.size && !run_.rewound)
            b.pos[s] = before_[s - run_.begin];
    }
    entry.fast = false;
    r.pos = b.pos[s];
    if (entry.set) pool_.CallbacksOf(index).access.Float().set.Restore(entry.capture);
    if (index == running) {
        // Asked about from inside its own setter: that is part of its update, as on the full
        // path (a Complete called now waits for the update to finish).
        fastSettled_ = true;
        r.flags |= R::kInUpdate;
    }
}

float TweenUpdatePass::ValueAt(const TweenUpdateList::Block& b, size_t s, double pos) {
    // The full path's arithmetic exactly (TweenClock::ApplyAt and ApplyPhase for one loop).
    const float t = static_cast<float>(TweenTiming::Progress(pos - b.delay[s], b.perDuration[s]));
    const float e = Easing::Evaluate(b.entries[s].ease, t);
    return TweenTiming::Blend(e, b.start[s], b.end[s], 0.0f);
}

inline bool TweenUpdatePass::StepFast(TweenUpdateList::Block& b, size_t s, double delta) {
    TweenListEntry& entry = b.entries[s];
    const double pos = b.pos[s] + delta;
    // Its end (and every callback with it), or time running backwards: the full path.
    if (!(delta >= 0) || !(pos < b.stop[s])) [[unlikely]] {
        Settle(entry.index);
        return false;
    }
    if (pos == b.pos[s]) return true;  // no time passed: nothing to apply, as on the full path
    b.pos[s] = pos;
    if (!entry.set) return true;
    const float value = ValueAt(b, s, pos);
    // The entry does not move meanwhile (TweenUpdateList), so the setter runs from its bytes.
    fastRunning_ = entry.index;
    size_t at = 0;
    entry.set(entry.capture, sizeof(TweenListEntry), &value, 1, at, kNeverStop);
    fastRunning_ = TweenPool::kNone;
    if (fastSettled_) [[unlikely]]
        EndSettledUpdate(entry);
    return true;
}

void TweenUpdatePass::EndSettledUpdate(TweenListEntry& entry) {
    // The setter used its own handle: its callable, as it is now, is the record's again, and
    // its update ends the full way.
    fastSettled_ = false;
    pool_.CallbacksOf(entry.index).access.Float().set.Restore(entry.capture);
    clock_.FinishDrive(entry.index);
}

}  // namespace engine
