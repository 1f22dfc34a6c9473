/*
 * Times the removal of a particle effect by the lifetimes found in its subtree.
 */
#include "foundation/ParticleSystemControl.h"

#include <algorithm>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Node.h"

float ParticleSystemControl::LongestLifetime() const {
    std::vector<engine::ParticleSystem*> systems;
    if (GetNode()) GetNode()->GetComponentsInChildren(systems);
    float longest = 0;
    // The systems are taken to run side by side, so lifetimes of 0.5 and 2 give 2, not 2.5.
    for (auto* system : systems) longest = std::max(longest, system->startLifetime);
    return longest;
}

void ParticleSystemControl::Start() {
    if (bDestroySelf) StartRoutine(DestroyAfter(LongestLifetime()));
}

engine::Routine ParticleSystemControl::DestroyAfter(float seconds) {
    co_await engine::Seconds{seconds};
    engine::Node::Destroy(GetNode());
}
