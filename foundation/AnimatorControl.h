#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// AnimationControl for a state-machine animator: every state's clip gets an event at 0
// (started) and at its length (finished); a finish runs the finish-once callback (then
// cleared) and the finish callback; a frame event (kEventFrame) calls the frame callback
// with the node's name.
class AnimatorControl : public engine::ComponentOf<AnimatorControl>, public engine::AnimationEventReceiver {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr const char* kEventStart = "OnAnimationStart";
    static constexpr const char* kEventFinish = "OnAnimationFinish";
    static constexpr const char* kEventFrame = "OnAnimationFrame";

    engine::Handle<engine::Animator> _animator;
    Callback funcFinishOnce;
    Callback funcFinish;
    Callback funcFrame;
    std::string _sCurPlayName;

    const std::string& PlayName() const { return _sCurPlayName; }

    void Play(const std::string& name, Callback callback = nullptr);
    void SetEventFinish(Callback callback) { funcFinish = std::move(callback); }
    void SetEventFinishOnce(Callback callback) { funcFinishOnce = std::move(callback); }
    void SetEventFrame(Callback callback) { funcFrame = std::move(callback); }

    void OnAnimationEvent(const engine::AnimationEvent& event, engine::Component& sender) override;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(_animator); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Animator* Setup();
    void AnimationStart(const std::string& name);
    void AnimationFinish(const std::string& name);
    void AnimationFrame();
};
