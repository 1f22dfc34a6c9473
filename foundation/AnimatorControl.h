#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/ClipCallbacks.h"

// AnimationControl for a state-machine animator: every state's clip gets an event at 0
// (started) and at its length (finished); a finish runs the finish-once callback (then
// cleared) and the finish callback; a frame event (kEventFrame) calls the frame callback
// with the node's name.
class AnimatorControl : public engine::ComponentOf<AnimatorControl, ClipCallbacks> {
public:
    engine::Handle<engine::Animator> _animator;

    void Play(const std::string& name, Callback callback = nullptr);

    void RemapRefs(const engine::RefMap& map) override { map.Remap(_animator); }

protected:
    const engine::Component* Player() const override { return _animator.Get(); }
    void Awake() override;
    void Start() override;

private:
    engine::Animator* Setup();
};
