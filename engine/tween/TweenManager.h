#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/tween/SequenceBuilder.h"
#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenUpdatePass.h"

namespace engine {

// The tweens of one game context: their pool, their clock and the hooks that run them each
// frame (after Update, scaled or unscaled per tween) and each physics step. Installed in the
// context after the runtime it hooks into; destroying it drops every tween without running
// a callback. Once the pool is reserved, creating, advancing and completing tweens allocates
// nothing.
//
// Game code uses the Tween and Sequence handles and the Tweens factories; the operations
// here take the handle's index and generation.
class TweenManager {
public:
    static constexpr int32_t kNone = TweenPool::kNone;
    using Event = TweenEvent;
    using Placement = SequenceBuilder::Placement;

    // The current context's manager.
    static TweenManager& Instance();
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Reserve(size_t capacity) { pool_.Reserve(capacity); }
    size_t Capacity() const { return pool_.Capacity(); }
    // Top-level tweens and sequences alive (a sequence's entries are not counted).
    size_t ActiveCount() const { return pool_.ActiveCount(); }

    // ---- creation (used by the factories)
    int32_t Create(TweenKind kind, float duration, TweenTarget target);
    TweenRecord& Record(int32_t index) { return pool_.Record(index); }
    TweenRecord::Callbacks& CallbacksOf(int32_t index) { return pool_.CallbacksOf(index); }
    // The record when the handle still refers to a living tween, nullptr otherwise.
    TweenRecord* Find(uint32_t index, uint32_t generation) { return control_.Find(index, generation); }
    const TweenRecord* Find(uint32_t index, uint32_t generation) const {
        return const_cast<TweenManager*>(this)->Find(index, generation);
    }

    // ---- settings; refused (logged) on a tween owned by a sequence
    void SetEase(uint32_t index, uint32_t generation, Ease ease);
    void SetDelay(uint32_t index, uint32_t generation, float delay);
    void SetLoops(uint32_t index, uint32_t generation, int loops, LoopType type);
    void SetId(uint32_t index, uint32_t generation, std::string_view id);
    void SetFrom(uint32_t index, uint32_t generation);
    void SetRelative(uint32_t index, uint32_t generation, bool relative);
    void SetUpdate(uint32_t index, uint32_t generation, UpdateMode mode);
    void SetTarget(uint32_t index, uint32_t generation, TweenTarget target);
    void SetCallback(uint32_t index, uint32_t generation, Event event, TweenCallback callback);

    // ---- control
    void SetPaused(uint32_t index, uint32_t generation, bool paused) {
        control_.SetPaused(index, generation, paused);
    }
    void Kill(uint32_t index, uint32_t generation, bool complete) {
        control_.Kill(index, generation, complete);
    }
    void Complete(uint32_t index, uint32_t generation) { control_.Complete(index, generation); }

    // ---- sequences
    void Add(uint32_t seqIndex, uint32_t seqGeneration, uint32_t index, uint32_t generation,
             Placement placement, float at) {
        sequences_.Add(seqIndex, seqGeneration, index, generation, placement, at);
    }
    void AddInterval(uint32_t seqIndex, uint32_t seqGeneration, float seconds) {
        sequences_.AddInterval(seqIndex, seqGeneration, seconds);
    }
    void AddCallback(uint32_t seqIndex, uint32_t seqGeneration, TweenCallback callback, bool append,
                     float at) {
        sequences_.AddCallback(seqIndex, seqGeneration, std::move(callback), append, at);
    }

    // ---- everything at once; each returns how many top-level tweens it touched
    int KillById(std::string_view id, bool complete) { return control_.KillById(id, complete); }
    int KillByTarget(const TweenTarget& target, bool complete) {
        return control_.KillByTarget(target, complete);
    }
    int KillAll(bool complete) { return control_.KillAll(complete); }
    int SetPausedAll(bool paused) { return control_.SetPausedAll(paused); }
    bool IsTweening(const TweenTarget& target) const { return pool_.IsTweening(target); }
    // Kills every tween without running a callback: a context's teardown does it before its
    // scene goes, so that nothing a callback reaches is touched on the way out.
    void KillAllWithoutCallbacks() { control_.KillAllWithoutCallbacks(); }

    // The hook bodies: advance the frame list (scaled or unscaled per tween) or the physics list.
    void UpdateFrame(float scaledDelta, float unscaledDelta) {
        pass_.Run(TweenPool::kFrameList, scaledDelta, unscaledDelta);
    }
    void UpdateFixed(float fixedDelta) { pass_.Run(TweenPool::kFixedList, fixedDelta, fixedDelta); }

private:
    TweenRecord* Editable(uint32_t index, uint32_t generation, const char* operation);

    TweenPool pool_;
    TweenClock clock_{pool_};
    TweenUpdatePass pass_{pool_, clock_};
    TweenControl control_{pool_, clock_, pass_};
    SequenceBuilder sequences_{pool_, control_};
    int hookFrame_ = 0, hookFixed_ = 0;
};

}  // namespace engine
