#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/MotionApplier.h"
#include "engine/core/Component.h"

namespace engine {

// A legacy clip player: clips by name, one playing at a time, advanced each Update by the
// scaled frame delta. Events on the clips go to the components of the node that receive
// animation events (AnimationEventReceiver). The playing clip's stand-in motion is applied to
// the node.
class Animation : public ComponentOf<Animation>, private AnimationState::Listener {
public:
    // Plays the default clip when the component starts.
    bool playAutomatically = true;

    // Takes the clips of a description ("Skeletons/star"), replacing any there were; the
    // first becomes the default clip. False (logged) when it cannot be loaded.
    bool Load(std::string_view path);
    // Adds a clip, or replaces the clip of the same name.
    void AddClip(AnimationClip clip);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The playback of a clip, or null. Stays valid while the component lives.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    std::deque<AnimationState>& States() { return states_; }
    const std::string& DefaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    // Adds an event to a clip; false when there is no such clip or it has this event already.
    bool AddEvent(std::string_view clip, const AnimationEvent& event);

    // Starts a clip from the beginning (restarting it if it plays) and stops the others.
    // False (logged) for an unknown clip.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip_); }
    // Stops and rewinds.
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;
    // The clip that was played last (it may have stopped since).
    const std::string& CurrentClip() const;
    // The picture that stands in for the current clip: its own, or the description's.
    const std::string& StandInSprite() const;

protected:
    void Start() override;
    void Update() override;

private:
    void OnClipEvent(AnimationState& state, const AnimationEvent& event) override;
    void ApplyMotion();

    std::deque<AnimationState> states_;  // a deque: states keep their address as clips are added
    std::string defaultClip_;
    std::string sprite_;
    int current_ = -1;
    MotionApplier motion_;
};

}  // namespace engine
