#pragma once

#include <cstdint>

namespace engine {

// Frame timing of the runtime. The runtime advances it; everything else reads it.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime() { return s_deltaTime; }
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Scaled seconds since start.
    static double GameTime() { return s_time; }
    // Real (unscaled) seconds since start.
    static double UnscaledTime() { return s_unscaledTime; }
    static int64_t FrameCount() { return s_frameCount; }
    static bool InFixedStep() { return s_inFixedStep; }

    // Called by the runtime at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inStep) { s_inFixedStep = inStep; }

    static void ResetForTests();

private:
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline int64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

}  // namespace engine
