/*
 * Draws every number from the current context's one generator, so each draw advances the sequence
 * that Seed restarts.
 */
#include "engine/core/Random.h"

namespace engine {

Random::Random() : seed_(std::random_device{}()), generator_(seed_) {}

void Random::Seed(uint64_t seed) {
    Random& r = Current();
    r.seed_ = seed;
    r.generator_.seed(seed);
}

uint64_t Random::CurrentSeed() {
    return Current().seed_;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return min + static_cast<float>(Value()) * (max - min);
}

double Random::Value() {
    // 53 random bits: exactly uniform over [0, 1), never 1.
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

}  // namespace engine
