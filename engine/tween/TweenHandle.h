#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/tween/TweenManager.h"

namespace engine {

// The operations every tween handle shares. A handle is a pool index plus a generation: it
// stays a cheap value, and once its tween is gone (completed, killed, target destroyed) every
// call on it is a no-op and IsActive() is false. Setters chain and return the handle's own
// type, so a Sequence stays a Sequence through SetEase(...).SetLoops(...).
template <class Self>
class TweenHandle {
public:
    bool IsActive() const { return Manager().Find(index_, generation_) != nullptr; }
    bool IsPlaying() const {
        const TweenRecord* r = Manager().Find(index_, generation_);
        return r && !r->Has(TweenRecord::kPaused);
    }
    // Seconds on its own clock, delay and completed loops included.
    float Elapsed() const {
        const TweenRecord* r = Manager().Find(index_, generation_);
        return r ? static_cast<float>(r->pos) : 0.0f;
    }
    // One loop, or everything (delay and loops; infinite when looping forever).
    float Duration(bool includeLoops = true) const {
        const TweenRecord* r = Manager().Find(index_, generation_);
        if (!r) return 0;
        if (!includeLoops) return static_cast<float>(r->duration);
        if (r->loops < 0) return std::numeric_limits<float>::infinity();
        return static_cast<float>(r->delay + r->duration * r->loops);
    }
    int CompletedLoops() const {
        const TweenRecord* r = Manager().Find(index_, generation_);
        return r ? r->loopsDone : 0;
    }

    Self& SetEase(Ease ease) {
        return Do([&] { Manager().SetEase(index_, generation_, ease); });
    }
    Self& SetDelay(float seconds) {
        return Do([&] { Manager().SetDelay(index_, generation_, seconds); });
    }
    // loops: the number of plays, -1 forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&] { Manager().SetLoops(index_, generation_, loops, type); });
    }
    Self& SetId(std::string_view id) {
        return Do([&] { Manager().SetId(index_, generation_, id); });
    }
    // Animates from the given value to the value the target has when the tween starts.
    Self& From() {
        return Do([&] { Manager().SetFrom(index_, generation_); });
    }
    // The given value is an offset from the value at the start.
    Self& SetRelative(bool relative = true) {
        return Do([&] { Manager().SetRelative(index_, generation_, relative); });
    }
    Self& SetUpdate(UpdateMode mode) {
        return Do([&] { Manager().SetUpdate(index_, generation_, mode); });
    }
    // For sequences and value tweens: the object whose destruction stops the tween and by
    // which Tweens::KillByTarget finds it.
    Self& SetTarget(TweenTarget target) {
        return Do([&] { Manager().SetTarget(index_, generation_, std::move(target)); });
    }

    Self& OnStart(TweenCallback fn) { return On(TweenManager::Event::Start, std::move(fn)); }
    Self& OnUpdate(TweenCallback fn) { return On(TweenManager::Event::Update, std::move(fn)); }
    // After each loop.
    Self& OnStepComplete(TweenCallback fn) { return On(TweenManager::Event::StepComplete, std::move(fn)); }
    Self& OnComplete(TweenCallback fn) { return On(TweenManager::Event::Complete, std::move(fn)); }
    // Whenever the tween goes away by completing or being killed (not when its target died).
    Self& OnKill(TweenCallback fn) { return On(TweenManager::Event::Kill, std::move(fn)); }

    Self& Pause() {
        return Do([&] { Manager().SetPaused(index_, generation_, true); });
    }
    Self& Play() {
        return Do([&] { Manager().SetPaused(index_, generation_, false); });
    }
    // With complete, jumps to the end first (every callback on the way fires).
    void Kill(bool complete = false) { Manager().Kill(index_, generation_, complete); }
    void Complete() { Manager().Complete(index_, generation_); }

    uint32_t Index() const { return index_; }
    uint32_t Generation() const { return generation_; }
    bool operator==(const TweenHandle&) const = default;

protected:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    static TweenManager& Manager() { return TweenManager::Instance(); }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: no tween

private:
    template <class Fn>
    Self& Do(Fn&& fn) {
        fn();
        return static_cast<Self&>(*this);
    }
    Self& On(TweenManager::Event event, TweenCallback fn) {
        Manager().SetCallback(index_, generation_, event, std::move(fn));
        return static_cast<Self&>(*this);
    }
};

}  // namespace engine
