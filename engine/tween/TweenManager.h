#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace engine {

// The pool and clock of every tween. Records are fixed-size values in chunks that never move
// (so a callback may create tweens while others run), recycled through a free list and
// addressed by index plus generation. Once the pool is reserved, creating, advancing and
// completing tweens allocates nothing.
//
// Timing is exact: a record's state is a function of its own clock, and a sequence splits
// every advance at the times where any of its entries (at any depth) starts, loops, ends or
// fires, handling those moments in time order (ties in entry order). One long frame therefore
// lands a sequence exactly where many short frames would, with the same callbacks in the
// same order.
//
// Game code uses the Tween and Sequence handles and the Tweens factories; the operations
// here take the handle's index and generation.
class TweenManager {
public:
    static constexpr int32_t kNone = -1;

    static TweenManager& Instance();
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Reserve(size_t capacity);
    size_t Capacity() const { return chunks_.size() * kChunkSize; }
    // Top-level tweens and sequences alive (a sequence's entries are not counted).
    size_t ActiveCount() const;

    // ---- creation (used by the factories)
    int32_t Create(TweenKind kind, float duration, TweenTarget target);
    TweenRecord& Record(int32_t index) { return chunks_[index >> kChunkBits]->hot[index & kChunkMask]; }
    TweenRecord::Callbacks& CallbacksOf(int32_t index) {
        return chunks_[index >> kChunkBits]->cold[index & kChunkMask];
    }
    // The record when the handle still refers to a living tween, nullptr otherwise.
    TweenRecord* Find(uint32_t index, uint32_t generation);
    const TweenRecord* Find(uint32_t index, uint32_t generation) const;

    // ---- settings; refused (logged) on a tween owned by a sequence
    void SetEase(uint32_t index, uint32_t generation, Ease ease);
    void SetDelay(uint32_t index, uint32_t generation, float delay);
    void SetLoops(uint32_t index, uint32_t generation, int loops, LoopType type);
    void SetId(uint32_t index, uint32_t generation, std::string_view id);
    void SetFrom(uint32_t index, uint32_t generation);
    void SetRelative(uint32_t index, uint32_t generation, bool relative);
    void SetUpdate(uint32_t index, uint32_t generation, UpdateMode mode);
    void SetTarget(uint32_t index, uint32_t generation, TweenTarget target);
    enum class Event { Start, Update, StepComplete, Complete, Kill };
    void SetCallback(uint32_t index, uint32_t generation, Event event, TweenCallback callback);

    // ---- control
    void SetPaused(uint32_t index, uint32_t generation, bool paused);
    void Kill(uint32_t index, uint32_t generation, bool complete);
    void Complete(uint32_t index, uint32_t generation);

    // ---- sequences
    enum class Placement { Append, Join, Insert };
    void Add(uint32_t seqIndex, uint32_t seqGeneration, uint32_t index, uint32_t generation,
             Placement placement, float at);
    void AddInterval(uint32_t seqIndex, uint32_t seqGeneration, float seconds);
    void AddCallback(uint32_t seqIndex, uint32_t seqGeneration, TweenCallback callback, bool append,
                     float at);

    // ---- everything at once; each returns how many top-level tweens it touched
    static uint64_t HashId(std::string_view id);
    int KillById(std::string_view id, bool complete);
    int KillByTarget(const TweenTarget& target, bool complete);
    int KillAll(bool complete);
    int SetPausedAll(bool paused);
    bool IsTweening(const TweenTarget& target) const;

    // Kills everything without callbacks; the pool keeps its capacity.
    void ResetForTests();

    // The hook bodies: advance the frame list (scaled or unscaled per tween) or the physics list.
    void UpdateFrame(float scaledDelta, float unscaledDelta);
    void UpdateFixed(float fixedDelta);

private:
    static constexpr int kChunkBits = 10;
    static constexpr int32_t kChunkSize = 1 << kChunkBits;
    static constexpr int32_t kChunkMask = kChunkSize - 1;
    static constexpr int kFrameList = 0, kFixedList = 1;

    struct Chunk {
        TweenRecord hot[kChunkSize];
        TweenRecord::Callbacks cold[kChunkSize];
    };

    // One entry of an update list: the record's index and, for a plain one-shot tween under
    // way (a float or a delay with no target, one loop, no per-frame callbacks), everything a
    // frame needs to advance it, so that the pass reads one cache line per such tween and never
    // touches its record. While `fast` is set the entry's clock is the true one; anything that
    // looks at the record (every handle operation goes through Find) settles it back first.
    struct alignas(64) ListEntry {
        int32_t index = kNone;
        bool fast = false;
        Ease ease = Ease::Linear;
        bool unscaled = false;
        float start = 0, end = 0;
        double pos = 0, delay = 0, duration = 0;
        FloatSetter::Invoker set = nullptr;  // nullptr: a delay
        alignas(8) unsigned char capture[16];
    };
    static_assert(sizeof(ListEntry) == 64, "a list entry is one cache line");

    // An update list in fixed blocks that never move as it grows: a fast entry's setter runs
    // from the entry's own bytes and may create tweens meanwhile.
    class EntryList {
    public:
        static constexpr int kBlockBits = 10;
        static constexpr size_t kBlockSize = size_t{1} << kBlockBits;

        size_t size() const { return size_; }
        ListEntry& operator[](size_t i) { return blocks_[i >> kBlockBits][i & (kBlockSize - 1)]; }
        const ListEntry& operator[](size_t i) const { return blocks_[i >> kBlockBits][i & (kBlockSize - 1)]; }
        void reserve(size_t capacity) {
            while (blocks_.size() * kBlockSize < capacity)
                blocks_.push_back(std::make_unique<ListEntry[]>(kBlockSize));
        }
        void push_back(const ListEntry& entry) {
            reserve(size_ + 1);
            (*this)[size_++] = entry;
        }
        // Only ever shrinks.
        void resize(size_t size) { size_ = std::min(size_, size); }
        void clear() { size_ = 0; }

    private:
        std::vector<std::unique_ptr<ListEntry[]>> blocks_;
        size_t size_ = 0;
    };

    int32_t Allocate();
    void Grow();
    void Free(int32_t index);
    void AddToList(int32_t index, int list);
    void RunList(int list, float scaledDelta, float unscaledDelta);
    // Drops stale and killed entries and recycles killed records. Only when nothing runs.
    void Compact();
    template <class Fn>
    int ForEachTopLevel(Fn&& fn);
    TweenRecord* FindTopLevel(uint32_t index, uint32_t generation, const char* operation);
    TweenRecord* Editable(uint32_t index, uint32_t generation, const char* operation);
    TweenRecord* OpenSequence(uint32_t index, uint32_t generation, const char* operation);
    void Link(int32_t seq, int32_t child);

    // ---- the clock
    void Drive(int32_t index, double delta);
    // The end of a Drive: a completion asked for meanwhile, then the kill of a finished tween.
    void FinishDrive(int32_t index);
    // ---- the fast path of plain one-shot tweens
    // Turns the entry fast when its record qualifies.
    void TryFast(ListEntry& entry);
    // Writes a fast entry's clock (and its setter's state) back to the record; the entry is
    // an ordinary one again until the next pass finds it qualifies.
    void Settle(int32_t index);
    // Advances a fast entry; false when the step needs the full path (it reaches its end).
    bool StepFast(ListEntry& entry, double delta);
    void CompleteNow(int32_t index);
    // How a parent's playhead comes into an entry's span: from outside it, the edge it enters
    // by is crossed (its callbacks fire) rather than revisited.
    enum class Arrival : uint8_t { Within, FromBefore, FromBeyond };
    void AdvanceTo(int32_t index, double pos, bool silent, Arrival arrival = Arrival::Within);
    void AdvanceLeaf(int32_t index, double pos, bool silent);
    void AdvanceSequence(int32_t index, double pos, bool silent, Arrival arrival);
    void RetreatSequence(int32_t index, double pos, bool silent, Arrival arrival);
    void PlayInner(int32_t seq, double from, double to, bool fresh, bool silent);
    void VisitEntries(int32_t seq, double from, double to, bool fresh, bool silent);
    void NextEvent(int32_t index, double base, double lo, double hi, bool forward, double& best);
    void RewindEntries(int32_t seq);
    void KillRecord(int32_t index, bool callbacks);
    void MarkDead(int32_t index);
    // Runs one of the record's callbacks; false when that killed the record.
    bool Fire(int32_t index, Event event);

    // ---- values
    void Capture(int32_t index);
    void ApplyAt(int32_t index, double pos);
    // k: loop index, t: linear progress in the loop.
    void ApplyPhase(int32_t index, int k, double t);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<int32_t> free_;
    EntryList lists_[2];
    int32_t fastRunning_ = kNone;  // the fast entry whose setter runs now
    bool fastSettled_ = false;     // ... and that was settled from inside it
    bool needsCompact_ = false;
    int busy_ = 0;  // > 0 while any pass or callback runs: records are not recycled then
    int hookFrame_ = 0, hookFixed_ = 0;
};

}  // namespace engine
