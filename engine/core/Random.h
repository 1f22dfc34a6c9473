#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Context.h"

namespace engine {

// The random generator of the context. Seeded from the command line (--seed) or by the test
// fixture, so a run can be replayed exactly; a fresh context starts from a random seed.
class Random {
public:
    Random();

    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // Uniform in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Uniform in [0, 1).
    static double Value();

    static std::mt19937_64& Generator() { return Current().generator_; }

private:
    static Random& Current() { return Context::Current().Get<Random>(); }

    uint64_t seed_;
    std::mt19937_64 generator_;
};

}  // namespace engine
