#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

    // Exactly static_cast<float>(std::clamp(x / duration, 0.0, 1.0)), with a product in place
    // of the division (the division costs more than the rest of a tween's frame). The product
    // is within two units in the last place of the quotient, so rounding it to float gives the
    // same float unless it lies that close to the midpoint between two floats; then, and for
    // the tiny values a float cannot hold in full, it divides.
    static float Progress(double x, double duration, double perDuration) {
        const double q = x * perDuration;
        if (ProductInexact(q)) [[unlikely]]
            return static_cast<float>(std::clamp(x / duration, 0.0, 1.0));
        return static_cast<float>(q < 1 ? (q > 0 ? q : 0) : 1);
    }
    // Whether the product q may round to another float than the quotient it stands for: 1 or
    // 0, in 64 bits (so that a loop over many keeps it in the lanes of q).
    static uint64_t ProductInexact(double q) {
        // A double has 29 bits below a float's last one; the midpoint has just the top one set.
        constexpr uint64_t kMidpoint = uint64_t{1} << 28, kNear = 8;
        const uint64_t below = std::bit_cast<uint64_t>(q) & ((uint64_t{1} << 29) - 1);
        // below - (kMidpoint - kNear) within [0, 2 * kNear]: neither it nor its distance to the
        // top of the window is negative.
        const int64_t from = static_cast<int64_t>(below) - static_cast<int64_t>(kMidpoint - kNear);
        const uint64_t nearMidpoint =
            (static_cast<uint64_t>(from | (static_cast<int64_t>(2 * kNear) - from)) >> 63) ^ 1;
        const uint64_t tiny = static_cast<uint64_t>(q > 0) & static_cast<uint64_t>(q < 0x1p-125);
        return nearMidpoint | tiny;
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
