#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/MotionApplier.h"
#include "engine/core/Component.h"

namespace engine {

// A state machine of clips. Each state plays its clip, looping or once; a state that ends
// and names a next state goes on to it with the time left over, and otherwise holds its last
// frame. The first state is the default one, entered when the component is first enabled
// unless a state was played before. Clip events go to the node's animation-event receivers.
class Animator : public ComponentOf<Animator>, private AnimationState::Listener {
public:
    float speed = 1;
    // The finish notification: a state's clip reached its end (every cycle for a looping one).
    std::function<void(const std::string& state)> onStateFinished;

    // States from the animations of a description ("Skeletons/star"): a "loop" animation is a
    // looping state, any other holds at its end or goes on to its "next". Replaces the states.
    bool Load(std::string_view path);
    // Adds a state playing `clip` (a Loop clip loops; `clip.next` is the following state), or
    // replaces the state of the same name.
    void AddState(AnimationClip clip);
    bool HasState(std::string_view name) const;
    // The states with their clips, in order; the first is the default state.
    const std::deque<AnimationState>& States() const { return states_; }
    bool AddEvent(std::string_view state, const AnimationEvent& event);

    // Enters a state at `normalizedTime` of its clip, from wherever the machine is. False
    // (logged) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Cycles of the current state's clip so far (1 = one full length).
    float NormalizedTime() const;
    const std::string& StandInSprite() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void OnClipEvent(AnimationState& state, const AnimationEvent& event) override;
    void OnClipEnd(AnimationState& state, double overshoot) override;
    int IndexOf(std::string_view name) const;
    void ApplyMotion();

    std::deque<AnimationState> states_;
    std::string sprite_;
    int current_ = -1;
    // A state that ended and names its successor: the switch happens after the step.
    int pendingNext_ = -1;
    double pendingOvershoot_ = 0;
    MotionApplier motion_;
};

}  // namespace engine
