#include "engine/core/Random.h"

namespace engine {
namespace {

struct RandomState {
    uint64_t seed = std::random_device{}();
    std::mt19937_64 generator{seed};
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State().seed = seed;
    State().generator.seed(seed);
}

uint64_t Random::CurrentSeed() {
    return State().seed;
}

std::mt19937_64& Random::Generator() {
    return State().generator;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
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
