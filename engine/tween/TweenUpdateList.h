#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// One entry of an update list: the record's index and, for a plain one-shot tween under way
// (a float or a delay with no target, one loop, no per-frame callbacks), its setter copied
// out of the record, so that the pass never touches the record of such a tween. The numbers
// its frame reads sit beside the entry in its block (TweenUpdateList::Block). While `fast` is
// set the block's clock is the true one; anything that looks at the record (every handle
// operation goes through TweenManager::Find) settles it back first.
struct TweenListEntry {
    int32_t index = -1;
    bool fast = false;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    uint8_t reserved = 0;               // so that every byte from `fast` to the end of `set` is a member's
    FloatSetter::Runner set = nullptr;  // nullptr: a delay
    alignas(8) unsigned char capture[16];
};
static_assert(sizeof(TweenListEntry) == 32, "two list entries to a cache line");
// The update pass compares the bytes from `fast` to the end of `set` of neighbours at once.
static_assert(offsetof(TweenListEntry, fast) == 4 && offsetof(TweenListEntry, set) == 8,
              "the run key is the bytes 4 to 15 of an entry");

// An update list in fixed blocks that never move as it grows: a fast entry's setter runs from
// the entry's own bytes and may create tweens meanwhile.
class TweenUpdateList {
public:
    static constexpr int kBlockBits = 10;
    static constexpr size_t kBlockSize = size_t{1} << kBlockBits;

    // kBlockSize entries and, one array per number, what a fast entry's frame reads: a run of
    // fast entries is advanced and eased by one straight loop over these.
    struct Block {
        TweenListEntry entries[kBlockSize];
        double pos[kBlockSize];          // its own clock
        double stop[kBlockSize];         // delay + duration: there the full path takes over
        double perDuration[kBlockSize];  // 1 / duration (TweenTiming::Progress)
        // The record's delay, a float in all but name (a fast entry is made only when it is),
        // and its start and end values.
        float delay[kBlockSize], start[kBlockSize], end[kBlockSize];
    };

    size_t size() const { return size_; }
    TweenListEntry& operator[](size_t i) { return blocks_[i >> kBlockBits]->entries[i & (kBlockSize - 1)]; }
    const TweenListEntry& operator[](size_t i) const {
        return blocks_[i >> kBlockBits]->entries[i & (kBlockSize - 1)];
    }
    // The block holding entries block * kBlockSize ... and its slot of entry i.
    Block& BlockAt(size_t block) { return *blocks_[block]; }
    Block& BlockOf(size_t i) { return *blocks_[i >> kBlockBits]; }
    static size_t Slot(size_t i) { return i & (kBlockSize - 1); }

    void reserve(size_t capacity) {
        while (blocks_.size() * kBlockSize < capacity) blocks_.push_back(std::make_unique<Block>());
    }
    void push_back(const TweenListEntry& entry) {
        reserve(size_ + 1);
        (*this)[size_++] = entry;
    }
    // Entry `from` with its numbers to `to` (compaction).
    void Move(size_t from, size_t to) {
        if (from == to) return;
        (*this)[to] = (*this)[from];
        Block &a = BlockOf(from), &b = BlockOf(to);
        const size_t i = Slot(from), j = Slot(to);
        b.pos[j] = a.pos[i];
        b.stop[j] = a.stop[i];
        b.perDuration[j] = a.perDuration[i];
        b.delay[j] = a.delay[i];
        b.start[j] = a.start[i];
        b.end[j] = a.end[i];
    }
    // Only ever shrinks.
    void resize(size_t size) { size_ = std::min(size_, size); }
    void clear() { size_ = 0; }

private:
    std::vector<std::unique_ptr<Block>> blocks_;
    size_t size_ = 0;
};

}  // namespace engine
