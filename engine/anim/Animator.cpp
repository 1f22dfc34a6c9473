/*
 * Runs a set of named clip states of which at most one is current, addressed by its index in
 * states_. Update steps the current state with the animator itself as listener, so passed events
 * go out to the node's receivers while the end of a clip only records a successor. The switch to
 * that successor waits until the step has returned, and the clip's motion is put on the node last,
 * from whichever state is current by then.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// CurrentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNone;
// A chain of zero-length states must not spin forever within one frame.
constexpr int kMaxSwitchesPerFrame = 16;
}  // namespace

bool Animator::Load(std::string_view path) {
    auto data = SkeletonData::Load(path);
    // A failed load returns before anything is cleared, so the old states stay in use.
    if (!data) return false;
    states_.clear();
    // Both indices point into the list just cleared and must not carry over to the new states.
    current_ = -1;
    pendingNext_ = -1;
    for (const auto& clip : data->animations) AddState(clip);
    sprite_ = data->sprite;
    // Loaded after the component was enabled: enter the default state as OnEnable would.
    if (IsActiveAndEnabled()) Play(states_.front().Name());
    return true;
}

void Animator::AddState(AnimationClip clip) {
    // A state that does not loop holds its last frame until something else is played.
    if (clip.wrapMode != WrapMode::Loop) clip.wrapMode = WrapMode::ClampForever;
    const int index = IndexOf(clip.name);
    // Replacing in place keeps every index, so current_ and pendingNext_ still name the same
    // slots. The new state starts out not playing.
    if (index >= 0)
        states_[index] = AnimationState(std::move(clip));
    else
        states_.emplace_back(std::move(clip));
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].Name() == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view name) const {
    return IndexOf(name) >= 0;
}

bool Animator::AddEvent(std::string_view state, const AnimationEvent& event) {
    const int index = IndexOf(state);
    return index >= 0 && states_[index].AddEvent(event);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = IndexOf(state);
    if (index < 0) {
        Log::Warning("Animator: no state \"" + std::string(state) + "\" on \"" +
                     (GetNode() ? GetNode()->Name() : std::string()) + "\"");
        return false;
    }
    // Replaying the current state needs no Stop, because AnimationState::Play rewinds it anyway.
    if (current_ >= 0 && current_ != index) states_[current_].Stop();
    current_ = index;
    // Drops a successor recorded by OnClipEnd, so an explicit Play from onStateFinished is not
    // overridden after the step.
    pendingNext_ = -1;
    // Normalized 0.5 of a 2 s clip starts at 1 s, and the first step then reports the events from
    // 0 to 1 s.
    states_[index].Play(static_cast<double>(normalizedTime) * states_[index].Length());
    return true;
}

const std::string& Animator::CurrentStateName() const {
    return current_ >= 0 ? states_[current_].Name() : kNone;
}

float Animator::NormalizedTime() const {
    return current_ >= 0 ? states_[current_].NormalizedTime() : 0;
}

const std::string& Animator::StandInSprite() const {
    if (current_ >= 0 && !states_[current_].Clip().sprite.empty()) return states_[current_].Clip().sprite;
    return sprite_;
}

void Animator::OnEnable() {
    // A state that is already current is kept, so enabling the component again does not restart
    // the machine.
    if (current_ < 0 && !states_.empty()) Play(states_.front().Name());
}

void Animator::Update() {
    if (current_ < 0) return;
    states_[current_].Step(Time::DeltaTime() * speed, *this);
    // With 0.02 s left over, the next state starts at 0.02 s and may itself end at once and name
    // another. When the switch limit is hit, pendingNext_ stays set and the chain goes on in the
    // next frame.
    for (int i = 0; pendingNext_ >= 0 && i < kMaxSwitchesPerFrame; ++i) {
        const int next = pendingNext_;
        const double overshoot = pendingOvershoot_;
        pendingNext_ = -1;
        states_[current_].Stop();
        current_ = next;
        // The time spent past the old state's end belongs to the new one.
        states_[next].Play(overshoot);
        // The first step after Play only reports the events up to the start time, so a delta of 0
        // loses nothing.
        states_[next].Step(0, *this);
    }
    ApplyMotion();
}

void Animator::OnClipEvent(AnimationState& state, const AnimationEvent& event) {
    (void)state;
    if (Node* node = GetNode()) AnimationEventReceiver::Send(*node, event, *this);
}

void Animator::OnClipEnd(AnimationState& state, double overshoot) {
    const bool isCurrent = current_ >= 0 && &states_[current_] == &state;
    if (isCurrent && state.wrapMode != WrapMode::Loop && !state.Clip().next.empty()) {
        // Set before the notification, so that a Play from inside it wins.
        pendingNext_ = IndexOf(state.Clip().next);
        pendingOvershoot_ = overshoot;
    }
    if (onStateFinished) {
        const std::string name = state.Name();
        onStateFinished(name);
    }
}

void Animator::ApplyMotion() {
    Node* node = GetNode();
    if (!node) return;
    // A state holding its end still counts as playing and its local time is clamped, so its final
    // offset stays on the node.
    if (current_ >= 0 && states_[current_].IsPlaying())
        motion_.Apply(*node, states_[current_].Clip().motion, states_[current_].LocalTime());
    else
        motion_.Remove(*node);
}

}  // namespace engine
