#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace contentgen {

// The generator's only source of chance. The engine (std::mt19937_64) is fully specified by the
// standard; the draws on top of it are written out here because the standard distributions may
// give different numbers on different standard libraries, and the content must not.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}

    // Uniform in [0, n); 0 when n is 0. Rejection sampling keeps it exactly uniform.
    std::uint64_t Below(std::uint64_t n);
    // Uniform in [lo, hi] (inclusive); lo when hi < lo.
    int Between(int lo, int hi);
    // True with probability numerator / denominator.
    bool Chance(std::uint64_t numerator, std::uint64_t denominator);
    // A child generator whose stream depends only on this one's state and `salt`, so one part of
    // the content can change without shifting the numbers every other part draws.
    Rng Fork(std::uint64_t salt);

    template <class T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back.
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace contentgen
