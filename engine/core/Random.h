#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of the process. Seeded from the command line (--seed) or by the
// test fixture, so a run can be replayed exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // Uniform in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform in [0, 1).
    static double Value();

    static std::mt19937_64& Generator();
};

}  // namespace engine
