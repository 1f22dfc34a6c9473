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
// (a float or a delay with no target, one loop, no per-frame callbacks), everything a frame
// needs to advance it, so that the pass reads one cache line per such tween and never touches
// its record. While `fast` is set the entry's clock is the true one; anything that looks at
// the record (every handle operation goes through TweenManager::Find) settles it back first.
struct alignas(64) TweenListEntry {
    int32_t index = -1;
    bool fast = false;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    float start = 0, end = 0;
    double pos = 0, delay = 0, duration = 0;
    FloatSetter::Invoker set = nullptr;  // nullptr: a delay
    alignas(8) unsigned char capture[16];
};
static_assert(sizeof(TweenListEntry) == 64, "a list entry is one cache line");

// An update list in fixed blocks that never move as it grows: a fast entry's setter runs from
// the entry's own bytes and may create tweens meanwhile.
class TweenUpdateList {
public:
    static constexpr int kBlockBits = 10;
    static constexpr size_t kBlockSize = size_t{1} << kBlockBits;

    size_t size() const { return size_; }
    TweenListEntry& operator[](size_t i) { return blocks_[i >> kBlockBits][i & (kBlockSize - 1)]; }
    const TweenListEntry& operator[](size_t i) const {
        return blocks_[i >> kBlockBits][i & (kBlockSize - 1)];
    }
    // The kBlockSize entries from block * kBlockSize on, contiguous.
    TweenListEntry* Block(size_t block) { return blocks_[block].get(); }
    void reserve(size_t capacity) {
        while (blocks_.size() * kBlockSize < capacity)
            blocks_.push_back(std::make_unique<TweenListEntry[]>(kBlockSize));
    }
    void push_back(const TweenListEntry& entry) {
        reserve(size_ + 1);
        (*this)[size_++] = entry;
    }
    // Only ever shrinks.
    void resize(size_t size) { size_ = std::min(size_, size); }
    void clear() { size_ = 0; }

private:
    std::vector<std::unique_ptr<TweenListEntry[]>> blocks_;
    size_t size_ = 0;
};

}  // namespace engine
