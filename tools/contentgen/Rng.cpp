#include "tools/contentgen/Rng.h"

#include <limits>

namespace contentgen {

std::uint64_t Rng::Below(std::uint64_t n) {
    if (n == 0) return 0;
    // Largest multiple of n that fits; draws at or above it would favour small results.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
    std::uint64_t value = engine_();
    while (value >= limit) value = engine_();
    return value % n;
}

int Rng::Between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
}

bool Rng::Chance(std::uint64_t numerator, std::uint64_t denominator) {
    return Below(denominator) < numerator;
}

Rng Rng::Fork(std::uint64_t salt) {
    // SplitMix64 finaliser over the next draw and the salt: well spread even for salts 0, 1, 2...
    std::uint64_t z = engine_() ^ (salt * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return Rng(z ^ (z >> 31));
}

}  // namespace contentgen
