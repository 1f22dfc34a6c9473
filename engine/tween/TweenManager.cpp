#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenKinds.h"

namespace engine {

using R = TweenRecord;

TweenManager& TweenManager::Instance() {
    return Context::Current().Get<TweenManager>();
}

TweenManager::TweenManager() {
    auto& runtime = Runtime::Instance();
    hookFrame_ = runtime.AddHook(Runtime::Phase::AfterUpdate,
                                 [this] { UpdateFrame(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    hookFixed_ = runtime.AddHook(Runtime::Phase::FixedStep, [this] { UpdateFixed(Time::FixedDeltaTime()); });
}

TweenManager::~TweenManager() {
    Runtime::Instance().RemoveHook(hookFrame_);
    Runtime::Instance().RemoveHook(hookFixed_);
}

int32_t TweenManager::Create(TweenKind kind, float duration, TweenTarget target) {
    const int32_t index = pool_.Allocate();
    R& r = pool_.Record(index);
    r.kind = kind;
    r.duration = std::max(0.0, static_cast<double>(duration));
    r.target = std::move(target);
    r.ease = TweenKinds::Of(kind).linearByDefault ? Ease::Linear : Easing::kDefault;
    pool_.AddToList(index, TweenPool::kFrameList);
    return index;
}

TweenRecord* TweenManager::Editable(uint32_t index, uint32_t generation, const char* operation) {
    R* r = Find(index, generation);
    if (r && r->parent != kNone) {
        Log::Warning(std::string(operation) + ": a tween's settings are fixed once it is in a sequence");
        return nullptr;
    }
    return r;
}

void TweenManager::SetEase(uint32_t index, uint32_t generation, Ease ease) {
    if (R* r = Editable(index, generation, "SetEase")) r->ease = ease;
}

void TweenManager::SetDelay(uint32_t index, uint32_t generation, float delay) {
    R* r = Editable(index, generation, "SetDelay");
    if (!r) return;
    if (r->Has(R::kEntered)) {
        Log::Warning("SetDelay: the tween is already playing");
        return;
    }
    r->delay = std::max(0.0, static_cast<double>(delay));
}

void TweenManager::SetLoops(uint32_t index, uint32_t generation, int loops, LoopType type) {
    R* r = Editable(index, generation, "SetLoops");
    if (!r) return;
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

void TweenManager::SetId(uint32_t index, uint32_t generation, std::string_view id) {
    // Ids are kept as 64-bit hashes: no string storage, nothing allocated.
    if (R* r = Find(index, generation)) r->idHash = TweenControl::HashId(id);
}

void TweenManager::SetFrom(uint32_t index, uint32_t generation) {
    R* r = Editable(index, generation, "From");
    if (!r) return;
    if (!TweenKinds::Of(r->kind).startsFrom) {
        Log::Warning("From: this kind of tween has no value to start from");
        return;
    }
    if (r->Has(R::kStarted)) {
        Log::Warning("From: the tween has already started");
        return;
    }
    r->flags |= R::kFrom;
}

void TweenManager::SetRelative(uint32_t index, uint32_t generation, bool relative) {
    R* r = Editable(index, generation, "SetRelative");
    if (!r) return;
    if (r->Has(R::kStarted)) {
        Log::Warning("SetRelative: the tween has already started");
        return;
    }
    r->flags = relative ? (r->flags | R::kRelative) : (r->flags & ~R::kRelative);
}

void TweenManager::SetUpdate(uint32_t index, uint32_t generation, UpdateMode mode) {
    R* r = Editable(index, generation, "SetUpdate");
    if (!r) return;
    r->mode = mode;
    const int list = mode == UpdateMode::Fixed ? TweenPool::kFixedList : TweenPool::kFrameList;
    if (r->list != list) {
        // The old entry stays behind until the next compaction, which drops it.
        pool_.AddToList(static_cast<int32_t>(index), list);
        pool_.NeedCompaction();
    }
}

void TweenManager::SetTarget(uint32_t index, uint32_t generation, TweenTarget target) {
    R* r = Editable(index, generation, "SetTarget");
    if (!r) return;
    if (TweenKinds::Of(r->kind).takesTarget)
        r->target = std::move(target);
    else
        Log::Warning("SetTarget: this tween animates its own target");
}

void TweenManager::SetCallback(uint32_t index, uint32_t generation, Event event, TweenCallback callback) {
    R* r = Editable(index, generation, "OnCallback");
    if (!r) return;
    if (r->Has(R::kInUpdate)) {
        // The callable being replaced may be the one running right now.
        Log::Warning("Tween callbacks cannot be replaced while the tween is updating");
        return;
    }
    const uint32_t flag = R::HasCallback(event);
    r->flags = callback ? (r->flags | flag) : (r->flags & ~flag);
    pool_.CallbacksOf(static_cast<int32_t>(index)).For(event) = std::move(callback);
}

}  // namespace engine
