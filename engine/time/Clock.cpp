/*
 * Answers what the local time is from one of three sources, picked by the context's mode: the
 * system clock, a fixed moment, or a base moment plus the unscaled time passed since it was set.
 * The setters record only the mode and base, and Now works out the result on each call.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/time/Time.h"

namespace engine {
namespace {

DateTime SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

DateTime Clock::Now() {
    const Clock& c = Current();
    switch (c.mode_) {
        case Mode::System:
            return SystemNow();
        case Mode::Frozen:
            return c.base_;
        case Mode::Fake: {
            double elapsed = Time::UnscaledTime() - c.baseUnscaledTime_;
            // The cast drops the fraction, so 1.9 elapsed seconds add 1.
            return c.base_.AddSeconds(static_cast<int64_t>(elapsed));
        }
    }
    return SystemNow();
}

void Clock::SetFake(const DateTime& now) {
    Clock& c = Current();
    c.mode_ = Mode::Fake;
    c.base_ = now;
    c.baseUnscaledTime_ = Time::UnscaledTime();
}

void Clock::SetFrozen(const DateTime& now) {
    Clock& c = Current();
    c.mode_ = Mode::Frozen;
    c.base_ = now;
}

void Clock::UseSystem() {
    Current().mode_ = Mode::System;
}

bool Clock::IsFake() {
    return Current().mode_ != Mode::System;
}

}  // namespace engine
