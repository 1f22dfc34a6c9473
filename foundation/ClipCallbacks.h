#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"

// What AnimationControl and AnimatorControl share: the start, finish and frame events their
// clips carry, and the callbacks those events run. A finish runs the finish-once callback
// (then cleared) and the finish callback; a frame event calls the frame callback with the
// node's name.
class ClipCallbacks : public engine::Component, public engine::AnimationEventReceiver {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr const char* kEventStart = "OnAnimationStart";
    static constexpr const char* kEventFinish = "OnAnimationFinish";
    static constexpr const char* kEventFrame = "OnAnimationFrame";

    Callback funcFinishOnce;
    Callback funcFinish;
    Callback funcFrame;
    std::string _sCurPlayName;

    // The clip that started last.
    const std::string& PlayName() const { return _sCurPlayName; }
    void SetEventFinish(Callback callback) { funcFinish = std::move(callback); }
    void SetEventFinishOnce(Callback callback) { funcFinishOnce = std::move(callback); }
    void SetEventFrame(Callback callback) { funcFrame = std::move(callback); }

    void OnAnimationEvent(const engine::AnimationEvent& event, engine::Component& sender) override;

protected:
    ClipCallbacks() = default;
    ClipCallbacks(const ClipCallbacks&) = default;
    // The player whose events count (a node may carry other players).
    virtual const engine::Component* Player() const = 0;
    // Runs after the finish callbacks.
    virtual void AfterFinish() {}

private:
    void AnimationFinish(const std::string& name);
    void AnimationFrame();
};
