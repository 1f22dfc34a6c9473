#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/ClipCallbacks.h"

// Plays the clips of the clip player on the same node and reports their start and finish.
// At creation every clip gets an event at 0 (started) and one at its length (finished).
// On a finish: the finish-once callback runs and is cleared, then the finish callback, and
// with bDestroy the node is destroyed. A frame event placed on a clip
// (function kEventFrame) calls the frame callback with the node's name.
class AnimationControl : public engine::ComponentOf<AnimationControl, ClipCallbacks> {
public:
    bool bDestroy = false;
    engine::Handle<engine::Animation> _animation;

    // Holds the last frame at the end.
    void Play(const std::string& name, Callback callback = nullptr);
    void PlayOnce(const std::string& name, Callback callback = nullptr);
    void PlayLoop(const std::string& name, Callback callback = nullptr);
    // Rewinds to 0 and stops.
    void Stop(const std::string& name);
    void SetTime(const std::string& name, float time);
    // Of the clip played last.
    void SetTime(float time);
    void SetSpeed(const std::string& name, float speed);
    void SetSpeed(float speed);

    void RemapRefs(const engine::RefMap& map) override { map.Remap(_animation); }

protected:
    void AfterFinish() override;
    const engine::Component* Player() const override { return _animation.Get(); }
    void Awake() override;
    void Start() override;

private:
    // Finds the player and places the start and finish events; safe to repeat (clips added
    // after creation get theirs on the next call).
    engine::Animation* Setup();
    void PlayWith(const std::string& name, engine::WrapMode mode, Callback callback);
    engine::AnimationState* StateOf(const std::string& name);
};
