#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// The arithmetic of a record's own clock: how long it plays, how many loops a position has
// completed, and how a sequence's eased loop maps to its entries' timeline and back.
class TweenTiming {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // Delay plus every loop; infinite when looping forever.
    static double Full(const TweenRecord& r) {
        return r.loops < 0 ? kForever : r.delay + r.duration * r.loops;
    }

    static int LoopsAt(const TweenRecord& r, double pos) {
        if (pos < r.delay) return 0;
        if (r.loops >= 0 && pos >= Full(r)) return r.loops;
        if (r.loops == 1) return 0;
        if (r.duration <= 0) return r.loops < 0 ? 1 : r.loops;
        double n = std::floor((pos - r.delay) / r.duration);
        if (r.loops >= 0) n = std::min(n, static_cast<double>(r.loops));
        return static_cast<int>(n);
    }

    // How far into a single loop x seconds are, from 0 to 1: a product with the reciprocal of
    // the duration rather than a quotient (a division costs more than the rest of a plain
    // tween's frame; the two differ at most in the last bit of the double). Both paths of a
    // tween compute it this way, so they agree to the bit.
    static double PerDuration(double duration) { return 1.0 / duration; }
    static double Progress(double x, double perDuration) { return std::clamp(x * perDuration, 0.0, 1.0); }

    // A value between start and end at eased progress `eased`, `steps` loops on (incremental
    // loops): two terms, so exactly the start at 0 and exactly the end at 1. Every path of a
    // tween blends with this, so they agree to the bit.
    static float Blend(float eased, float start, float end, float steps) {
        return (1 - eased) * start + eased * end + steps * (end - start);
    }

    // Whether loop k plays backwards.
    static bool Mirrored(const TweenRecord& r, int k) { return r.loopType == LoopType::Yoyo && (k & 1); }

    // Position x in a sequence's loop to its entries' timeline.
    static double InnerTime(const TweenRecord& s, double x, bool mirrored) {
        const double d = s.duration;
        if (s.ease == Ease::Linear) return mirrored ? d - x : x;
        double lin = x / d;
        if (mirrored) lin = 1 - lin;
        return d * Easing::EvaluateTime(s.ease, lin);
    }

    // The inverse of InnerTime.
    static double OuterTime(const TweenRecord& s, double inner, bool mirrored) {
        const double d = s.duration;
        if (s.ease == Ease::Linear) return mirrored ? d - inner : inner;
        double lin = Easing::Inverse(s.ease, inner / d);
        if (mirrored) lin = 1 - lin;
        return lin * d;
    }
};

}  // namespace engine
