#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    s_unscaledDeltaTime = unscaledDelta;
    s_deltaTime = unscaledDelta * s_timeScale;
    s_unscaledTime += unscaledDelta;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::ResetForTests() {
    s_deltaTime = 0;
    s_unscaledDeltaTime = 0;
    s_timeScale = 1;
    s_time = 0;
    s_unscaledTime = 0;
    s_frameCount = 0;
    s_inFixedStep = false;
}

}  // namespace engine
