#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Removes a finished particle effect: when it starts with bDestroySelf, it waits as long as
// the longest start lifetime among the particle systems on its node and below, then
// destroys its node.
class ParticleSystemControl : public engine::ComponentOf<ParticleSystemControl> {
public:
    bool bDestroySelf = false;

    // The longest start lifetime on the node and below (0 when there is no system).
    float LongestLifetime() const;

protected:
    void Start() override;

private:
    engine::Routine DestroyAfter(float seconds);
};
