/*
 * Plays named clips on a node, one at a time. `current_` indexes `states_` and is set by Play;
 * Update steps that state and then ApplyMotion brings the node in line with it. Stopping keeps
 * `current_`, so the name and picture of the last clip remain available, and ApplyMotion checks
 * whether it still plays.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// CurrentClip returns a reference, so the empty name needs an object that outlives the call.
const std::string kNone;
}

bool Animation::Load(std::string_view path) {
    auto data = SkeletonData::Load(path);
    // A failed load leaves the old clips and their playback untouched.
    if (!data) return false;
    // Runs while the old states still exist, so their motion is taken off the node. `current_` is
    // then reset because it would point into the cleared list.
    Stop();
    states_.clear();
    current_ = -1;
    for (const auto& clip : data->animations) states_.emplace_back(clip);
    defaultClip_ = data->animations.front().name;
    sprite_ = data->sprite;
    return true;
}

void Animation::AddClip(AnimationClip clip) {
    // Replaced in place, so `current_` and the indexes of the other clips stay right.
    if (AnimationState* existing = GetState(clip.name)) {
        *existing = AnimationState(std::move(clip));
        return;
    }
    // The name is copied before the clip is moved on the next line. A default that is already set
    // is kept.
    if (states_.empty() && defaultClip_.empty()) defaultClip_ = clip.name;
    states_.emplace_back(std::move(clip));
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& state : states_)
        if (state.Name() == name) return &state;
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& state : states_)
        if (state.Name() == name) return &state;
    return nullptr;
}

bool Animation::AddEvent(std::string_view clip, const AnimationEvent& event) {
    AnimationState* state = GetState(clip);
    return state && state->AddEvent(event);
}

bool Animation::Play(std::string_view name) {
    int index = -1;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].Name() == name) index = static_cast<int>(i);
    if (index < 0) {
        Log::Warning("Animation: no clip \"" + std::string(name) + "\" on \"" +
                     (GetNode() ? GetNode()->Name() : std::string()) + "\"");
        return false;
    }
    // The chosen clip is skipped because its own Play call below restarts it.
    for (size_t i = 0; i < states_.size(); ++i)
        if (static_cast<int>(i) != index && states_[i].IsPlaying()) states_[i].Stop();
    current_ = index;
    states_[index].Play();
    return true;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) state->Stop();
    // ApplyMotion looks at the current clip, so stopping a different one leaves the current motion
    // in place.
    ApplyMotion();
}

void Animation::Stop() {
    for (auto& state : states_) state.Stop();
    ApplyMotion();
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->IsPlaying();
}

bool Animation::IsPlaying() const {
    for (auto& state : states_)
        if (state.IsPlaying()) return true;
    return false;
}

const std::string& Animation::CurrentClip() const {
    return current_ >= 0 ? states_[current_].Name() : kNone;
}

const std::string& Animation::StandInSprite() const {
    if (current_ >= 0 && !states_[current_].Clip().sprite.empty()) return states_[current_].Clip().sprite;
    return sprite_;
}

void Animation::Start() {
    // A clip started before this point is not replaced by the default one.
    if (playAutomatically && !defaultClip_.empty() && !IsPlaying()) Play();
}

void Animation::Update() {
    if (current_ < 0) return;
    // Events come back through OnClipEvent during this call, and a receiver may stop or switch
    // clips; ApplyMotion therefore reads `current_` afresh afterwards.
    states_[current_].Step(Time::DeltaTime(), *this);
    ApplyMotion();
}

void Animation::OnClipEvent(AnimationState& state, const AnimationEvent& event) {
    (void)state;
    if (Node* node = GetNode()) AnimationEventReceiver::Send(*node, event, *this);
}

void Animation::ApplyMotion() {
    Node* node = GetNode();
    if (!node) return;
    // Without a playing clip the motion is removed, so a stopped clip does not leave the node
    // displaced.
    if (current_ >= 0 && states_[current_].IsPlaying())
        motion_.Apply(*node, states_[current_].Clip().motion, states_[current_].LocalTime());
    else
        motion_.Remove(*node);
}

}  // namespace engine
