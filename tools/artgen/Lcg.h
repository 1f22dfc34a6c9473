#pragma once

#include <cstdint>

namespace artgen {

// A small seeded generator for scattered details (clouds, stars, leaves, noise in sounds):
// the same seed gives the same pictures and clips on every machine.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}

    uint32_t Next();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);

private:
    uint64_t state_;
};

}  // namespace artgen
