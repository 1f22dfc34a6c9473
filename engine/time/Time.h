#pragma once

#include <cstdint>

#include "engine/core/Context.h"

namespace engine {

// Frame timing of the runtime, one per context. The runtime advances it; everything else
// reads it through the static accessors, which reach the current context's object.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime() { return Current().deltaTime_; }
    static float UnscaledDeltaTime() { return Current().unscaledDeltaTime_; }
    static float TimeScale() { return Current().timeScale_; }
    static void SetTimeScale(float scale) { Current().timeScale_ = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled seconds since start.
    static double GameTime() { return Current().time_; }
    // Real (unscaled) seconds since start.
    static double UnscaledTime() { return Current().unscaledTime_; }
    static int64_t FrameCount() { return Current().frameCount_; }
    static bool InFixedStep() { return Current().inFixedStep_; }

    // Called by the runtime at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inStep) { Current().inFixedStep_ = inStep; }

private:
    static Time& Current() { return Context::Current().Get<Time>(); }

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
