/*
 * Chooses how many Box2D steps one physics step takes, from the fastest awake dynamic body's
 * current speed.
 */
#include "engine/physics/SubStepping.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

SubStepping SubStepping::Of(float maxTravel, int maxSubSteps) {
    // Written as a negation so that NaN also turns splitting off.
    if (!(maxTravel > 0) || !std::isfinite(maxTravel)) return {};
    return {maxTravel, std::clamp(maxSubSteps, 1, kMostSubSteps)};
}

int SubStepping::Count(const b2World& world, float dt) const {
    if (!On() || !(dt > 0)) return 1;
    float fastest = 0;  // squared speed
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->IsAwake())
            fastest = std::max(fastest, body->GetLinearVelocity().LengthSquared());
    // With speed 30, dt 0.02 and maxTravel 0.25, 0.6 / 0.25 = 2.4 rounds up to 3.
    const float steps = std::ceil(std::sqrt(fastest) * dt / maxTravel);
    if (!(steps > 1)) return 1;  // at rest, or slower than maxTravel per step
    // The cap is tested before the cast, which would be undefined for a float too large for int.
    return steps >= static_cast<float>(maxSubSteps) ? maxSubSteps : static_cast<int>(steps);
}

}  // namespace engine
