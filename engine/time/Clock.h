#pragma once

#include "engine/core/Context.h"
#include "engine/time/DateTime.h"

namespace engine {

// The local wall clock, one per context. Real by default; tests and the driver replace it
// with a fake clock that starts at a chosen moment and moves on with the game's unscaled
// time, so the game's day-based rules can be driven without waiting.
class Clock {
public:
    static DateTime Now();

    // Fake clock at `now`, advancing with Time's unscaled time from this moment on.
    static void SetFake(const DateTime& now);
    // Fake clock frozen at `now` until set again.
    static void SetFrozen(const DateTime& now);
    static void UseSystem();
    static bool IsFake();

private:
    enum class Mode { System, Fake, Frozen };
    static Clock& Current() { return Context::Current().Get<Clock>(); }

    Mode mode_ = Mode::System;
    DateTime base_;
    double baseUnscaledTime_ = 0;
};

}  // namespace engine
