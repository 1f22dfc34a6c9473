#pragma once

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

    TweenManager();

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
    std::vector<int32_t> lists_[2];
    bool needsCompact_ = false;
    int busy_ = 0;  // > 0 while any pass or callback runs: records are not recycled then
    int hookFrame_ = 0, hookFixed_ = 0;
};

}  // namespace engine
