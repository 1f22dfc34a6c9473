/*
 * Computes the offsets of punch, shake and jump tweens purely from the record and the progress
 * passed in. Nothing is remembered between calls, so skipping frames or playing backwards gives
 * the same path. Punch and shake split the tween into segments and blend between neighbouring
 * points, with zero at both ends.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Uniform in [0, 1) from the tween's seed and a point number.
double Hash01(uint32_t seed, int i) {
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(Mix((static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(i)) >> 11) *
           0x1.0p-53;
}

int Segments(const TweenRecord& r) {
    // A count of 10 over 0.5 seconds gives 5 segments. The minimum of 2 leaves one inner point and
    // keeps the punch divisor n - 1 above zero.
    return std::max(2, static_cast<int>(static_cast<float>(r.count) * r.duration));
}

}  // namespace

// Points alternate between +punch and -punch * elasticity with a linearly falling amplitude.
Vec3 TweenShapes::PunchOffset(const TweenRecord& r, float p) {
    if (p <= 0 || p >= 1) return {};
    const int n = Segments(r);
    auto factor = [&](int i) -> float {
        if (i <= 0 || i >= n) return 0;
        // With n = 5 the inner amplitudes are 1, 0.75, 0.5 and 0.25.
        float amplitude = static_cast<float>(n - i) / static_cast<float>(n - 1);
        return (i % 2 == 1) ? amplitude : -amplitude * r.strength;
    };
    float x = p * static_cast<float>(n);
    // Rounding can lift x to n when p is just under 1; the clamp keeps seg + 1 within the points.
    int seg = std::min(n - 1, static_cast<int>(x));
    float u = Easing::Evaluate(Ease::OutQuad, x - static_cast<float>(seg));
    float f = Lerp(factor(seg), factor(seg + 1), u);
    return {r.end[0] * f, r.end[1] * f, r.end[2] * f};
}

// Each change of direction turns about 180 degrees, give or take the randomness.
Vec3 TweenShapes::ShakeOffset(const TweenRecord& r, float p) {
    if (p <= 0 || p >= 1) return {};
    const int n = Segments(r);
    auto point = [&](int i) -> Vec3 {
        if (i <= 0 || i >= n) return {};
        // Hash 0 sets the overall direction; a strength of 90 strays up to 45 degrees either way.
        double degrees = Hash01(r.seed, 0) * 360.0 + 180.0 * i + (Hash01(r.seed, i) - 0.5) * r.strength;
        double radians = degrees * 3.14159265358979323846 / 180.0;
        float fade = r.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        return {static_cast<float>(std::cos(radians)) * r.end[0] * fade,
                static_cast<float>(std::sin(radians)) * r.end[1] * fade, 0};
    };
    float x = p * static_cast<float>(n);
    int seg = std::min(n - 1, static_cast<int>(x));
    return Lerp(point(seg), point(seg + 1), x - static_cast<float>(seg));
}

float TweenShapes::JumpArc(const TweenRecord& r, double lin) {
    double x = lin * r.count;
    // Each jump is a parabola peaking at strength: with 2 jumps, progress 0.25 gives f = 0.5, the
    // first peak.
    double f = x - std::floor(x);
    return static_cast<float>(r.strength * 4.0 * f * (1.0 - f));
}

}  // namespace engine
