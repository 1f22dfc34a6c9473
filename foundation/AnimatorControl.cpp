/*
 * Starts an animator's state by name and keeps the callback for its finish, once Setup has found
 * the animator on the same node and placed the events.
 */
#include "foundation/AnimatorControl.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

using engine::AnimationEvent;

engine::Animator* AnimatorControl::Setup() {
    if (!_animator && GetNode())
        _animator = engine::Handle<engine::Animator>(GetNode()->GetComponent<engine::Animator>());
    engine::Animator* animator = _animator.Get();
    if (!animator) return nullptr;
    for (const auto& state : animator->States()) {
        animator->AddEvent(state.Name(), AnimationEvent::At(0, kEventStart, state.Name()));
        animator->AddEvent(state.Name(), AnimationEvent::At(state.Length(), kEventFinish, state.Name()));
    }
    return animator;
}

void AnimatorControl::Awake() {
    Setup();
}

void AnimatorControl::Start() {
    Setup();
}

void AnimatorControl::Play(const std::string& name, Callback callback) {
    engine::Animator* animator = Setup();
    // A missing animator and a refused state both end here, before the callback is stored, so one
    // pending from an earlier play stays in place.
    if (!animator || !animator->Play(name)) {
        engine::Log::Warning("AnimatorControl: cannot play \"" + name + "\" on \"" +
                             (GetNode() ? GetNode()->Name() : std::string()) + "\"");
        return;
    }
    funcFinishOnce = std::move(callback);
}
