#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenUpdateList.h"

namespace engine {

// Where every tween lives: records in chunks that never move (so a callback may create tweens
// while others run), recycled through a free list and addressed by index plus generation, and
// the two update lists that hold the top-level ones. Once reserved it allocates nothing.
//
// A record is recycled only while nothing runs (no pass, no callback): killing one marks it,
// and the next compaction drops its list entry and frees it.
class TweenPool {
public:
    static constexpr int32_t kNone = -1;
    static constexpr int kFrameList = 0, kFixedList = 1, kListCount = 2;

    TweenPool();

    void Reserve(size_t capacity);
    size_t Capacity() const { return chunks_.size() * kChunkSize; }
    int32_t Allocate();

    TweenRecord& Record(int32_t index) { return chunks_[index >> kChunkBits]->hot[index & kChunkMask]; }
    const TweenRecord& Record(int32_t index) const {
        return chunks_[index >> kChunkBits]->hot[index & kChunkMask];
    }
    TweenRecord::Callbacks& CallbacksOf(int32_t index) {
        return chunks_[index >> kChunkBits]->cold[index & kChunkMask];
    }

    // ---- the update lists
    TweenUpdateList& List(int list) { return lists_[list]; }
    const TweenUpdateList& List(int list) const { return lists_[list]; }
    void AddToList(int32_t index, int list);
    // The record is the one entry i of the list stands for: entries left behind by a move to
    // the other list or into a sequence stand for nothing.
    static bool Holds(const TweenRecord& r, int list, size_t i) {
        return r.list == list && r.listPos == static_cast<int32_t>(i);
    }
    // Top-level tweens and sequences alive.
    size_t ActiveCount() const;
    bool IsTweening(const TweenTarget& target) const;

    // ---- recycling
    // Something runs (a pass or a callback) while the count is above zero.
    void EnterBusy() { ++busy_; }
    void LeaveBusy() { --busy_; }
    bool Busy() const { return busy_ != 0; }
    void NeedCompaction() { needsCompact_ = true; }
    // Drops stale entries and recycles killed records, unless something runs.
    void CompactIfIdle();

private:
    static constexpr int kChunkBits = 10;
    static constexpr int32_t kChunkSize = 1 << kChunkBits;
    static constexpr int32_t kChunkMask = kChunkSize - 1;

    struct Chunk {
        TweenRecord hot[kChunkSize];
        TweenRecord::Callbacks cold[kChunkSize];
    };

    void Grow();
    void Free(int32_t index);
    void Compact();
    template <class Fn>
    bool AnyListed(Fn&& fn) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<int32_t> free_;
    TweenUpdateList lists_[kListCount];
    bool needsCompact_ = false;
    int busy_ = 0;
};

}  // namespace engine
