#pragma once

class b2World;

namespace engine {

// How a physics step is split into Box2D steps. Off by default: one Box2D step per step.
//
// On, a step becomes the fewest equal Box2D steps, at most `maxSubSteps`, in which no awake
// dynamic body travels farther than `maxTravel` world units at the speed it has when the step
// begins. A fast body then meets another a short way in, not deep inside it, and a world at
// rest still takes a single Box2D step. In a dense pile this costs far less than Box2D's
// bullet sweeps, which re-solve the pairs of a swept body over and over within one step.
struct SubStepping {
    static constexpr int kMostSubSteps = 32;

    float maxTravel = 0;  // world units; 0 is off
    int maxSubSteps = 1;

    // The settings as given, or off when `maxTravel` is not a positive number; `maxSubSteps`
    // is kept within 1 to kMostSubSteps.
    static SubStepping Of(float maxTravel, int maxSubSteps);

    bool On() const { return maxTravel > 0 && maxSubSteps > 1; }
    // Box2D steps for a step of `dt` seconds of `world` as it is now.
    int Count(const b2World& world, float dt) const;
};

}  // namespace engine
