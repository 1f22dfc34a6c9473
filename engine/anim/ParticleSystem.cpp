/*
 * Imitates the timing of a particle effect without keeping any particles. The only moving state is
 * a clock and the time of a stop; whether the system emits and how many particles live are
 * computed from those on demand. Play resets the clock, Update advances it and moves the node, and
 * playback ends once nothing emits or lives. Descriptions may nest, and each child becomes a node
 * with a system and clock of its own.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/ParticleSystemData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Absorbs the rounding of summed frame deltas, so a burst or an end is not missed by a hair.
constexpr double kEpsilon = 1e-5;

template <class F>
void ForSelfAndChildren(Node* node, bool withChildren, F&& f) {
    if (!node) return;
    std::vector<ParticleSystem*> systems;
    if (withChildren)
        node->GetComponentsInChildren(systems, true);
    else if (auto* own = node->GetComponent<ParticleSystem>())
        systems.push_back(own);
    for (auto* system : systems) f(*system);
}
}  // namespace

void ParticleSystem::Apply(const ParticleSystemData& data) {
    duration = data.duration;
    looping = data.looping;
    startLifetime = data.startLifetime;
    startDelay = data.startDelay;
    burstCount = data.burstCount;
    playOnAwake = data.playOnAwake;
    simulationSpeed = data.simulationSpeed;
    sprite = data.sprite;
    motion = data.motion;
}

void ParticleSystem::AddChildren(Node& node, const ParticleSystemData& data) {
    for (const auto& childData : data.children) {
        // Built detached and then placed, so each child system awakes with its settings.
        auto child = Node::Create(childData.name);
        child->AddComponent<ParticleSystem>()->Apply(childData);
        // Goes down before the child is attached, so a subtree is complete when it joins the
        // parent.
        AddChildren(*child, childData);
        child->SetParent(&node, false);
    }
}

bool ParticleSystem::Load(std::string_view path) {
    auto data = ParticleSystemData::Load(path);
    if (!data) return false;
    Apply(*data);
    if (Node* node = GetNode()) AddChildren(*node, *data);
    // Covers a system enabled before its description arrived. The flag is shared with OnEnable, so
    // only one of them makes the automatic start, and that start leaves the child systems to their
    // own settings.
    if (IsActiveAndEnabled() && playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        Play(false);
    }
    return true;
}

Node* ParticleSystem::Spawn(std::string_view path, Node* parent) {
    auto data = ParticleSystemData::Load(path);
    if (!data) return nullptr;
    auto node = Node::Create(data->name);
    node->AddComponent<ParticleSystem>()->Apply(*data);
    AddChildren(*node, *data);
    node->SetParent(parent, false);
    return node.get();
}

void ParticleSystem::Play(bool withChildren) {
    auto restart = [](ParticleSystem& s) {
        s.time_ = 0;
        // An old stop time would otherwise cap the emission of the new run.
        s.stoppedAt_ = -1;
        s.playing_ = true;
    };
    // Without a node there is no tree to walk, and ForSelfAndChildren would do nothing, so the
    // system handles itself directly.
    if (!withChildren || !GetNode()) {
        restart(*this);
        return;
    }
    ForSelfAndChildren(GetNode(), true, restart);
}

void ParticleSystem::Stop(bool withChildren) {
    auto stop = [](ParticleSystem& s) {
        // Only the first stop counts, since a later one would move the limit and let more bursts
        // in. The system stays playing so that its clock can run the living particles out.
        if (s.playing_ && s.stoppedAt_ < 0) s.stoppedAt_ = s.time_;
    };
    if (!withChildren || !GetNode()) {
        stop(*this);
        return;
    }
    ForSelfAndChildren(GetNode(), true, stop);
}

double ParticleSystem::EmitEnd() const {
    double end = looping ? std::numeric_limits<double>::infinity() : startDelay + duration;
    // A stop can only shorten the emission: delay 0.5 and duration 1 end at 1.5, or at 0.8 if
    // stopped there.
    if (stoppedAt_ >= 0) end = std::min(end, stoppedAt_);
    return end;
}

bool ParticleSystem::IsEmitting() const {
    return playing_ && time_ + kEpsilon < EmitEnd();
}

int ParticleSystem::ParticleCount() const {
    if (!playing_ || burstCount <= 0) return 0;
    // Burst k comes at b = startDelay + k × duration, unless the system was stopped before;
    // its particles live while b <= t < b + startLifetime.
    const double t = time_ + kEpsilon;
    const bool stopped = stoppedAt_ >= 0;
    auto living = [&](long k) { return startDelay + k * static_cast<double>(duration) + startLifetime > t; };
    // A single burst at startDelay. A looping system with no positive duration also lands here,
    // which keeps the division below valid.
    if (!looping || duration <= 0) {
        const bool burst = startDelay <= t && (!stopped || startDelay <= stoppedAt_ + kEpsilon);
        return burst && living(0) ? burstCount : 0;
    }
    // Example with delay 0, duration 1, lifetime 2.5 and 10 per burst, at t = 3.2: last is 3,
    // first starts at 0 and moves to 1 because burst 0 died at 2.5, so bursts 1 to 3 give 30. Had
    // the system been stopped at 1.5, last would be 1 and the count 10.
    double lastAt = t;
    if (stopped) lastAt = std::min(lastAt, stoppedAt_ + kEpsilon);
    const long last = static_cast<long>(std::floor((lastAt - startDelay) / duration));
    if (lastAt < startDelay || last < 0) return 0;
    long first = std::max(0L, static_cast<long>(std::floor((t - startLifetime - startDelay) / duration)));
    while (first <= last && !living(first)) ++first;
    // When first has passed last, every burst fired so far has died out.
    return first > last ? 0 : static_cast<int>((last - first + 1) * burstCount);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Its own state is checked first, so the tree is searched only once this system is done.
    if (IsEmitting() || ParticleCount() > 0) return true;
    if (!withChildren || !GetNode()) return false;
    // Polled every frame by effects that wait for their end: no allocation once warm.
    below_.clear();
    GetNode()->GetComponentsInChildren(below_, true);
    for (auto* s : below_)
        if (s != this && (s->IsEmitting() || s->ParticleCount() > 0)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    // Enabling again later does not restart the effect.
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        Play(false);
    }
}

void ParticleSystem::Update() {
    Node* node = GetNode();
    if (!playing_) return;
    // A negative speed counts as 0, so the clock never runs backwards.
    time_ += static_cast<double>(Time::DeltaTime()) * std::max(0.0f, simulationSpeed);
    // The start delay counts as emitting, so a system still waiting for its first burst is not
    // ended here.
    if (!IsEmitting() && ParticleCount() == 0) {
        playing_ = false;
        if (node) motionApplier_.Remove(*node);
        return;
    }
    if (node) motionApplier_.Apply(*node, motion, time_);
}

}  // namespace engine
