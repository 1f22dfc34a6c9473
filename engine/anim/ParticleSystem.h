#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Motion.h"
#include "engine/anim/MotionApplier.h"
#include "engine/core/Component.h"

namespace engine {

class Node;
struct ParticleSystemData;

// A particle effect stand-in that keeps the timing of a real one. Each emission cycle of
// `duration` seconds opens with a burst of `burstCount` particles that live `startLifetime`
// seconds; the first cycle starts `startDelay` seconds after Play. A looping system emits
// until stopped, any other for one cycle. It is alive while it emits or any particle lives.
// Time runs with the scaled frame delta × simulationSpeed.
class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    float duration = 1;
    bool looping = false;
    float startLifetime = 1;  // constant
    float startDelay = 0;
    int burstCount = 10;
    bool playOnAwake = true;
    float simulationSpeed = 1;
    std::string sprite;
    Motion motion;

    // Reads a description ("Particles/sparkle") into this system and adds a child node with
    // its own system for each of its children. False (logged) on a miss.
    bool Load(std::string_view path);
    // A new node named after the description under `parent`, carrying its systems. Null
    // (logged) on a miss.
    static Node* Spawn(std::string_view path, Node* parent);

    // Restarts from the beginning (with the systems on the child nodes).
    void Play(bool withChildren = true);
    // Stops emitting; the living particles run out their lifetime.
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const;
    // Seconds since Play, scaled.
    float Time() const { return static_cast<float>(time_); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const ParticleSystemData& data);
    static void AddChildren(Node& node, const ParticleSystemData& data);
    double EmitEnd() const;

    double time_ = 0;
    double stoppedAt_ = -1;  // when Stop was called, or -1
    bool playing_ = false;
    bool playedOnAwake_ = false;
    MotionApplier motionApplier_;
    // IsAlive's list of the systems below, kept so the per-frame poll allocates nothing.
    mutable std::vector<ParticleSystem*> below_;
};

}  // namespace engine
