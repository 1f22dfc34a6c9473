#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/time/Time.h"

namespace engine {
namespace {

enum class Mode { System, Fake, Frozen };

struct ClockState {
    Mode mode = Mode::System;
    DateTime base;
    double baseUnscaledTime = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

DateTime Clock::Now() {
    auto& s = State();
    switch (s.mode) {
        case Mode::System:
            return SystemNow();
        case Mode::Frozen:
            return s.base;
        case Mode::Fake: {
            double elapsed = Time::UnscaledTime() - s.baseUnscaledTime;
            return s.base.AddSeconds(static_cast<int64_t>(elapsed));
        }
    }
    return SystemNow();
}

void Clock::SetFake(const DateTime& now) {
    State().mode = Mode::Fake;
    State().base = now;
    State().baseUnscaledTime = Time::UnscaledTime();
}

void Clock::SetFrozen(const DateTime& now) {
    State().mode = Mode::Frozen;
    State().base = now;
}

void Clock::UseSystem() {
    State().mode = Mode::System;
}

bool Clock::IsFake() {
    return State().mode != Mode::System;
}

void Clock::ResetForTests() {
    State() = ClockState{};
}

}  // namespace engine
