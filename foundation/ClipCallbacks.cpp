#include "foundation/ClipCallbacks.h"

#include "engine/core/Node.h"

void ClipCallbacks::OnAnimationEvent(const engine::AnimationEvent& event, engine::Component& sender) {
    if (&sender != Player()) return;
    if (event.functionName == kEventStart)
        _sCurPlayName = event.stringParameter;
    else if (event.functionName == kEventFinish)
        AnimationFinish(event.stringParameter);
    else if (event.functionName == kEventFrame)
        AnimationFrame();
}

void ClipCallbacks::AnimationFinish(const std::string& name) {
    // Taken out before the call, so that a callback that plays the next clip with a new
    // finish-once callback keeps it.
    if (funcFinishOnce) {
        Callback once = std::move(funcFinishOnce);
        funcFinishOnce = nullptr;
        once(name);
    }
    if (funcFinish) {
        Callback finish = funcFinish;  // the callback may replace itself
        finish(name);
    }
    AfterFinish();
}

void ClipCallbacks::AnimationFrame() {
    if (funcFrame && GetNode()) {
        Callback frame = funcFrame;
        frame(GetNode()->Name());
    }
}
