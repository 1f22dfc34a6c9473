/*
 * Turns handles, ids and targets into pauses, kills and completions of top-level tweens. Single
 * calls go through FindTopLevel and bulk calls through one walk over the pool's lists; both settle
 * a record with the update pass before reading its flags. Killing and completing are handed to the
 * clock, while pausing just flips a flag on the record. Bulk kills compact the pool once their
 * walk is over.
 */
#include "engine/tween/TweenControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenUpdatePass.h"

namespace engine {

using R = TweenRecord;

// Generation 0 is refused up front, since it marks a handle without a tween. A killed record can
// still carry the handle's generation, hence the extra flag test after settling.
TweenRecord* TweenControl::Find(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= pool_.Capacity()) return nullptr;
    R& r = pool_.Record(static_cast<int32_t>(index));
    if (r.generation == generation) pass_.Settle(static_cast<int32_t>(index));
    return r.generation == generation && !r.Has(R::kKilled) ? &r : nullptr;
}

TweenRecord* TweenControl::FindTopLevel(uint32_t index, uint32_t generation, const char* operation) {
    R* r = Find(index, generation);
    if (r && r->parent != TweenPool::kNone) {
        Log::Warning(std::string(operation) + ": a tween inside a sequence is driven by its sequence");
        return nullptr;
    }
    return r;
}

void TweenControl::SetPaused(uint32_t index, uint32_t generation, bool paused) {
    R* r = FindTopLevel(index, generation, paused ? "Pause" : "Play");
    if (!r) return;
    r->flags = paused ? (r->flags | R::kPaused) : (r->flags & ~R::kPaused);
}

void TweenControl::Kill(uint32_t index, uint32_t generation, bool complete) {
    if (!FindTopLevel(index, generation, "Kill")) return;
    if (complete)
        Complete(index, generation);
    else
        clock_.KillRecord(static_cast<int32_t>(index), true);
}

void TweenControl::Complete(uint32_t index, uint32_t generation) {
    R* r = FindTopLevel(index, generation, "Complete");
    if (!r) return;
    if (r->Has(R::kInUpdate)) {
        // Called from one of its own callbacks: its running update finishes the job.
        r->flags |= R::kPendingComplete;
        return;
    }
    clock_.CompleteNow(static_cast<int32_t>(index));
}

uint64_t TweenControl::HashId(std::string_view id) {
    if (id.empty()) return 0;
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    // 0 is reserved for having no id, and KillById gives up on it, so a real id that happens to
    // hash to 0 becomes 1.
    return h == 0 ? 1 : h;
}

template <class Fn>
int TweenControl::ForEachTopLevel(Fn&& fn) {
    int count = 0;
    pool_.EnterBusy();
    for (int list = 0; list < TweenPool::kListCount; ++list) {
        // Tweens created by the callbacks this runs are not visited.
        const size_t n = pool_.List(list).size();
        for (size_t i = 0; i < n; ++i) {
            // Looked up through the pool each time round, because a callback run by fn may add
            // entries to the list.
            const int32_t index = pool_.List(list)[i].index;
            pass_.Settle(index);
            R& r = pool_.Record(index);
            // An entry may no longer belong to its record, and an earlier callback may have killed
            // a tween further on, so both are tested at the moment of the visit.
            if (!TweenPool::Holds(r, list, i) || r.Has(R::kKilled)) continue;
            if (fn(index, r)) ++count;
        }
    }
    pool_.LeaveBusy();
    return count;
}

template <class Matches>
int TweenControl::KillMatching(bool complete, Matches&& matches) {
    const int n = ForEachTopLevel([&](int32_t index, R& r) {
        if (!matches(r)) return false;
        if (complete)
            Complete(static_cast<uint32_t>(index), r.generation);
        else
            clock_.KillRecord(index, true);
        return true;
    });
    // Placed after the walk, which addresses entries by their position in the list.
    pool_.CompactIfIdle();
    return n;
}

int TweenControl::KillById(std::string_view id, bool complete) {
    const uint64_t hash = HashId(id);
    if (hash == 0) return 0;
    return KillMatching(complete, [&](const R& r) { return r.idHash == hash; });
}

int TweenControl::KillByTarget(const TweenTarget& target, bool complete) {
    if (target.Empty()) return 0;
    return KillMatching(complete, [&](const R& r) { return r.target.SameAs(target); });
}

int TweenControl::KillAll(bool complete) {
    return KillMatching(complete, [](const R&) { return true; });
}

int TweenControl::SetPausedAll(bool paused) {
    return ForEachTopLevel([&](int32_t, R& r) {
        r.flags = paused ? (r.flags | R::kPaused) : (r.flags & ~R::kPaused);
        return true;
    });
}

void TweenControl::KillAllWithoutCallbacks() {
    ForEachTopLevel([&](int32_t index, R&) {
        clock_.KillRecord(index, false);
        return true;
    });
    pool_.CompactIfIdle();
}

}  // namespace engine
