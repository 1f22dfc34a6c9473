#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame deltas are floats: 30 frames of 1/60 s must reach an event at 0.5 s.
constexpr double kEpsilon = 1e-5;
// A huge step over a tiny looping clip reports at most this many cycles.
constexpr long kMaxCycles = 64;
}  // namespace

void AnimationState::SetTime(double time) {
    time_ = std::max(0.0, time);
    ++serial_;
}

double AnimationState::LocalTime() const {
    const double length = clip_.length;
    if (length <= 0) return 0;
    if (wrapMode == WrapMode::Loop) return std::fmod(time_, length);
    return std::min(time_, length);
}

void AnimationState::Play(double from) {
    time_ = std::max(0.0, from);
    playing_ = true;
    pending_ = true;
    ++serial_;
}

void AnimationState::Stop() {
    playing_ = false;
    pending_ = false;
    time_ = 0;
    ++serial_;
}

void AnimationState::Step(double delta, Listener& listener) {
    if (!playing_) return;
    if (pending_) {
        pending_ = false;
        Report(0, time_, true, listener);
        return;
    }
    const double advance = delta * std::max(0.0f, speed);
    if (advance <= 0) return;
    const double from = time_;
    time_ += advance;
    Report(from, time_, false, listener);
}

// Reports what lies in (from, to] — or [from, to] for the first sample — with a small
// tolerance, so that consecutive windows cover every time exactly once.
bool AnimationState::Report(double from, double to, bool includeFrom, Listener& listener) {
    const uint32_t serial = serial_;
    auto inWindow = [&](double t) {
        return (includeFrom ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon;
    };
    const double length = clip_.length;

    if (wrapMode == WrapMode::Loop && length > kEpsilon) {
        long first = std::max(0L, static_cast<long>(std::floor((from - kEpsilon) / length)));
        const long last = static_cast<long>(std::floor((to + kEpsilon) / length));
        first = std::max(first, last - kMaxCycles);
        for (long k = first; k <= last; ++k) {
            const double base = k * length;
            for (size_t i = 0; i < clip_.events.size(); ++i) {
                if (!inWindow(base + clip_.events[i].time)) continue;
                const AnimationEvent event = clip_.events[i];  // the listener may add events
                listener.OnClipEvent(*this, event);
                if (serial_ != serial) return false;
            }
            const double end = base + length;
            if (inWindow(end)) {
                listener.OnClipEnd(*this, to - end);
                if (serial_ != serial) return false;
            }
        }
        return true;
    }

    for (size_t i = 0; i < clip_.events.size(); ++i) {
        if (!inWindow(std::min<double>(clip_.events[i].time, length))) continue;
        const AnimationEvent event = clip_.events[i];
        listener.OnClipEvent(*this, event);
        if (serial_ != serial) return false;
    }
    if (!inWindow(length)) return true;
    const double overshoot = std::max(0.0, to - length);
    if (wrapMode == WrapMode::Once) {
        playing_ = false;
        time_ = 0;
        ++serial_;
    }
    listener.OnClipEnd(*this, overshoot);
    return false;
}

}  // namespace engine
