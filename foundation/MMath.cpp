/*
 * Forwards random draws to the engine's shared generator and interpolates along a closed polygon.
 */
#include "foundation/MMath.h"

#include <algorithm>

#include "engine/core/Random.h"

std::mt19937_64& MMath::mRandom() {
    return engine::Random::Generator();
}

int MMath::Random(int min, int max) {
    return engine::Random::Range(min, max);
}

double MMath::Random() {
    return engine::Random::Value();
}

engine::Vec3 MMath::Lerp(std::span<const engine::Vec3> vertices, float phase) {
    if (vertices.empty()) return {};
    const int n = static_cast<int>(vertices.size());
    phase -= std::floor(phase);
    // The clamp covers a tiny negative phase that wraps to exactly 1 by rounding: with four points
    // b becomes 3 and t 1, which is point 0. Ordinarily, phase 0.625 gives b 2 and t 0.5.
    const int b = std::clamp(static_cast<int>(std::floor(static_cast<float>(n) * phase)), 0, n - 1);
    const float t = (phase - static_cast<float>(b) / static_cast<float>(n)) * static_cast<float>(n);
    return engine::Lerp(vertices[static_cast<std::size_t>(b)],
                        vertices[static_cast<std::size_t>((b + 1) % n)], t);
}
