/*
 * Advances the context's frame timing; a negative delta counts as zero, and the time scale affects
 * only game time.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    Time& t = Current();
    t.unscaledDeltaTime_ = unscaledDelta;
    t.deltaTime_ = unscaledDelta * t.timeScale_;
    t.unscaledTime_ += unscaledDelta;
    t.time_ += t.deltaTime_;
    ++t.frameCount_;
}

}  // namespace engine
