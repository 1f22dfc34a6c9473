#pragma once

#include "engine/time/DateTime.h"

namespace engine {

// The local wall clock. Real by default; tests and the driver replace it with a fake clock
// that starts at a chosen moment and moves on with the game's unscaled time, so the game's
// day-based rules can be driven without waiting.
class Clock {
public:
    static DateTime Now();

    // Fake clock at `now`, advancing with Time's unscaled time from this moment on.
    static void SetFake(const DateTime& now);
    // Fake clock frozen at `now` until set again.
    static void SetFrozen(const DateTime& now);
    static void UseSystem();
    static bool IsFake();

    static void ResetForTests();
};

}  // namespace engine
