#include "engine/tween/TweenUpdatePass.h"

#include <algorithm>
#include <utility>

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
    // Tweens created during the pass start with the next one.
    const size_t n = entries.size();
    // Block by block: a block never moves, even when a callback adds entries to the list.
    for (size_t first = 0; first < n; first += TweenUpdateList::kBlockSize) {
        TweenListEntry* block = entries.Block(first >> TweenUpdateList::kBlockBits);
        const size_t count = std::min(TweenUpdateList::kBlockSize, n - first);
        for (size_t j = 0; j < count; ++j) {
            TweenListEntry& entry = block[j];
            if (entry.fast && StepFast(entry, entry.unscaled ? unscaled : scaled)) continue;
            StepFull(list, first + j, n, scaled, unscaled);
        }
    }
    pool_.LeaveBusy();
    pool_.CompactIfIdle();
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
    if (TweenPool::Holds(r, list, i)) TryFast(entries[i]);
}

void TweenUpdatePass::TryFast(TweenListEntry& entry) {
    const R& r = pool_.Record(entry.index);
    const TweenKindInfo& kind = TweenKinds::Of(r.kind);
    if (!kind.plainFloat || !r.target.Empty() || r.loops != 1 || !(r.duration > 0)) return;
    constexpr uint32_t kBlocking = R::kKilled | R::kPaused | R::kCompleted | R::kDead | R::kPendingComplete |
                                   R::kInUpdate | R::kHasOnUpdate | R::kHasOnStep;
    if (!r.Has(R::kStarted) || r.Has(kBlocking) || r.parent != TweenPool::kNone) return;
    if (!(r.pos < TweenTiming::Full(r))) return;
    entry.set = nullptr;
    const bool setsValue = kind.apply != nullptr;
    if (setsValue && !pool_.CallbacksOf(entry.index)
                          .access.Float()
                          .set.CopyTrivially(entry.set, entry.capture, sizeof entry.capture))
        return;
    entry.ease = r.ease;
    entry.unscaled = r.mode == UpdateMode::Unscaled;
    entry.start = r.start[0];
    entry.end = r.end[0];
    entry.pos = r.pos;
    entry.delay = r.delay;
    entry.duration = r.duration;
    entry.fast = true;
}

void TweenUpdatePass::Settle(int32_t index) {
    R& r = pool_.Record(index);
    if (r.list == R::kNoList) return;
    TweenListEntry& entry = pool_.List(r.list)[static_cast<size_t>(r.listPos)];
    if (!entry.fast || entry.index != index) return;
    entry.fast = false;
    r.pos = entry.pos;
    if (entry.set) pool_.CallbacksOf(index).access.Float().set.Restore(entry.capture);
    if (index == fastRunning_) {
        // Asked about from inside its own setter: that is part of its update, as on the full
        // path (a Complete called now waits for the update to finish).
        fastSettled_ = true;
        r.flags |= R::kInUpdate;
    }
}

inline bool TweenUpdatePass::StepFast(TweenListEntry& entry, double delta) {
    const double pos = entry.pos + delta;
    // Its end (and every callback with it), or time running backwards: the full path.
    if (!(delta >= 0) || !(pos < entry.delay + entry.duration)) [[unlikely]] {
        Settle(entry.index);
        return false;
    }
    if (pos == entry.pos) return true;  // no time passed: nothing to apply, as on the full path
    entry.pos = pos;
    if (!entry.set) return true;
    // The full path's arithmetic exactly (TweenClock::ApplyAt and ApplyPhase for one loop).
    const double t = std::clamp((pos - entry.delay) / entry.duration, 0.0, 1.0);
    const float e = Easing::Evaluate(entry.ease, static_cast<float>(t));
    const float value = (1 - e) * entry.start + e * entry.end + 0.0f * (entry.end - entry.start);
    // The entry does not move meanwhile (TweenUpdateList), so the setter runs from its bytes.
    fastRunning_ = entry.index;
    entry.set(entry.capture, value);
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
