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
    const bool frame = list == TweenPool::kFrameList;
    // Tweens created during the pass start with the next one.
    const size_t n = entries.size();
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        // By index each time: a callback may add entries to the list.
        TweenListEntry& entry = entries[i];
        const double entryDelta = (frame && entry.unscaled) ? unscaledDelta : scaledDelta;
        if (entry.fast && StepFast(entry, entryDelta)) continue;
        const int32_t index = entry.index;
        if (i + kAhead < n && !entries[i + kAhead].fast) {
            // Records are walked in list order but the callables sit in a second array: fetch
            // both a few records ahead.
            const int32_t next = entries[i + kAhead].index;
            __builtin_prefetch(&pool_.Record(next));
            __builtin_prefetch(&pool_.CallbacksOf(next));
        }
        R& r = pool_.Record(index);
        if (!TweenPool::Holds(r, list, i) || r.Has(R::kKilled | R::kPaused)) continue;
        clock_.Drive(index, (frame && r.mode == UpdateMode::Unscaled) ? unscaledDelta : scaledDelta);
        if (TweenPool::Holds(r, list, i)) TryFast(entries[i]);
    }
    pool_.LeaveBusy();
    pool_.CompactIfIdle();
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

bool TweenUpdatePass::StepFast(TweenListEntry& entry, double delta) {
    const double pos = entry.pos + delta;
    // Its end (and every callback with it), or time running backwards: the full path.
    if (!(delta >= 0) || !(pos < entry.delay + entry.duration)) {
        Settle(entry.index);
        return false;
    }
    if (pos == entry.pos) return true;  // no time passed: nothing to apply, as on the full path
    entry.pos = pos;
    if (!entry.set) return true;
    // The full path's arithmetic exactly (TweenClock::ApplyAt and ApplyPhase for one loop).
    const double t = std::clamp((pos - entry.delay) / entry.duration, 0.0, 1.0);
    const float e = Easing::Evaluate(entry.ease, static_cast<float>(t));
    CallSetter(entry, (1 - e) * entry.start + e * entry.end + 0.0f * (entry.end - entry.start));
    return true;
}

void TweenUpdatePass::CallSetter(TweenListEntry& entry, float value) {
    // The entry does not move meanwhile (TweenUpdateList), so the setter runs from its bytes.
    const int32_t index = entry.index;
    fastRunning_ = index;
    fastSettled_ = false;
    entry.set(entry.capture, std::move(value));
    fastRunning_ = TweenPool::kNone;
    if (!fastSettled_) return;
    // The setter used its own handle: its callable, as it is now, is the record's again, and
    // its update ends the full way.
    fastSettled_ = false;
    pool_.CallbacksOf(index).access.Float().set.Restore(entry.capture);
    clock_.FinishDrive(index);
}

}  // namespace engine
