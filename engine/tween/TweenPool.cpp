/*
 * Hands out record slots, keeps the two update lists in step with them, and takes slots back. A
 * kill elsewhere only sets a flag; compaction then frees the marked records and closes the gaps in
 * the lists. Allocation tries that recycling before it adds a chunk.
 */
#include "engine/tween/TweenPool.h"

namespace engine {

using R = TweenRecord;

TweenPool::TweenPool() {
    chunks_.reserve(1024);
    Grow();
}

void TweenPool::Grow() {
    // Read before the new chunk counts towards capacity: the second chunk starts at 1024 and
    // pushes 2047 down to 1024.
    const int32_t base = static_cast<int32_t>(Capacity());
    chunks_.push_back(std::make_unique<Chunk>());
    const size_t capacity = Capacity();
    free_.reserve(capacity);
    for (auto& list : lists_) list.reserve(capacity);
    // Lowest index on top, so a fresh pool fills in order.
    for (int32_t i = kChunkSize - 1; i >= 0; --i) free_.push_back(base + i);
}

void TweenPool::Reserve(size_t capacity) {
    while (Capacity() < capacity) Grow();
}

int32_t TweenPool::Allocate() {
    if (free_.empty()) CompactIfIdle();
    if (free_.empty()) Grow();
    int32_t index = free_.back();
    free_.pop_back();
    return index;
}

void TweenPool::Free(int32_t index) {
    R& r = Record(index);
    for (int32_t c = r.firstChild; c != kNone;) {
        // Read first, because freeing the child resets its sibling links.
        int32_t next = Record(c).nextSibling;
        Free(c);
        c = next;
    }
    CallbacksOf(index).Clear();
    // The new generation makes old handles to this slot stale; 0 is skipped on wraparound.
    uint32_t generation = r.generation + 1;
    if (generation == 0) generation = 1;
    r = TweenRecord{};
    r.generation = generation;
    free_.push_back(index);
}

void TweenPool::AddToList(int32_t index, int list) {
    R& r = Record(index);
    r.list = static_cast<int8_t>(list);
    // Overwriting the position disowns any earlier entry for this record, so a move needs no
    // search through the old list.
    r.listPos = static_cast<int32_t>(lists_[list].size());
    TweenListEntry entry;
    entry.index = index;
    lists_[list].push_back(entry);
}

void TweenPool::CompactIfIdle() {
    if (busy_ == 0 && needsCompact_) Compact();
}

void TweenPool::Compact() {
    needsCompact_ = false;
    for (int list = 0; list < kListCount; ++list) {
        auto& entries = lists_[list];
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            int32_t index = entries[i].index;
            R& r = Record(index);
            if (!Holds(r, list, i)) continue;
            if (r.Has(R::kKilled)) {
                r.list = R::kNoList;
                Free(index);
                continue;
            }
            // Survivors slide down in order, and the record must follow its entry or Holds would
            // reject it from then on.
            r.listPos = static_cast<int32_t>(kept);
            entries.Move(i, kept++);
        }
        entries.resize(kept);
    }
}

template <class Fn>
bool TweenPool::AnyListed(Fn&& fn) const {
    for (int list = 0; list < kListCount; ++list)
        for (size_t i = 0; i < lists_[list].size(); ++i) {
            const R& r = Record(lists_[list][i].index);
            if (Holds(r, list, i) && !r.Has(R::kKilled) && fn(r)) return true;
        }
    return false;
}

size_t TweenPool::ActiveCount() const {
    size_t count = 0;
    AnyListed([&](const R&) {
        ++count;
        // Returning false keeps the walk going, so every living entry is counted.
        return false;
    });
    return count;
}

bool TweenPool::IsTweening(const TweenTarget& target) const {
    return AnyListed([&](const R& r) { return r.target.SameAs(target); });
}

}  // namespace engine
