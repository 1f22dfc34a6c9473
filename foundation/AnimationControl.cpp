/*
 * Plays clips by name on the animation player of the same node and makes them report their start
 * and finish. Calls that need the player go through Setup, which looks it up while the handle is
 * empty and adds the events to its states. The public play calls differ only in wrap mode and meet
 * in PlayWith, while the overloads without a name forward the current clip to the named ones.
 */
#include "foundation/AnimationControl.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

using engine::AnimationEvent;
using engine::AnimationState;

engine::Animation* AnimationControl::Setup() {
    if (!_animation && GetNode())
        _animation = engine::Handle<engine::Animation>(GetNode()->GetComponent<engine::Animation>());
    engine::Animation* animation = _animation.Get();
    if (!animation) return nullptr;
    // A clip 2 seconds long gets its start event at 0 and its finish event at 2, both carrying the
    // clip's name.
    for (auto& state : animation->States()) {
        state.AddEvent(AnimationEvent::At(0, kEventStart, state.Name()));
        state.AddEvent(AnimationEvent::At(state.Length(), kEventFinish, state.Name()));
    }
    return animation;
}

void AnimationControl::Awake() {
    Setup();
}

void AnimationControl::Start() {
    Setup();
}

AnimationState* AnimationControl::StateOf(const std::string& name) {
    engine::Animation* animation = Setup();
    AnimationState* state = animation ? animation->GetState(name) : nullptr;
    if (!state)
        engine::Log::Warning("AnimationControl: no clip \"" + name + "\" on \"" +
                             (GetNode() ? GetNode()->Name() : std::string()) + "\"");
    return state;
}

// An unknown name returns before the callback is stored, so one still pending from an earlier play
// stays. A known name replaces it, even with an empty one. Speed goes back to 1 here, so SetSpeed
// must come after the play call.
void AnimationControl::PlayWith(const std::string& name, engine::WrapMode mode, Callback callback) {
    AnimationState* state = StateOf(name);
    if (!state) return;
    state->speed = 1;
    state->wrapMode = mode;
    _animation->Play(name);
    funcFinishOnce = std::move(callback);
}

void AnimationControl::Play(const std::string& name, Callback callback) {
    PlayWith(name, engine::WrapMode::ClampForever, std::move(callback));
}

void AnimationControl::PlayOnce(const std::string& name, Callback callback) {
    PlayWith(name, engine::WrapMode::Once, std::move(callback));
}

void AnimationControl::PlayLoop(const std::string& name, Callback callback) {
    PlayWith(name, engine::WrapMode::Loop, std::move(callback));
}

void AnimationControl::Stop(const std::string& name) {
    // A state was found, so Setup has filled _animation and the handle can be used directly.
    if (StateOf(name)) _animation->Stop(name);
}

void AnimationControl::SetTime(const std::string& name, float time) {
    if (AnimationState* state = StateOf(name)) state->SetTime(time);
}

void AnimationControl::SetTime(float time) {
    if (engine::Animation* animation = Setup(); animation && !animation->CurrentClip().empty())
        SetTime(animation->CurrentClip(), time);
}

void AnimationControl::SetSpeed(const std::string& name, float speed) {
    if (AnimationState* state = StateOf(name)) state->speed = speed;
}

void AnimationControl::SetSpeed(float speed) {
    if (engine::Animation* animation = Setup(); animation && !animation->CurrentClip().empty())
        SetSpeed(animation->CurrentClip(), speed);
}

void AnimationControl::AfterFinish() {
    if (bDestroy && GetNode()) engine::Node::Destroy(GetNode());
}
