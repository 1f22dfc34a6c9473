/*
 * Picks an index by weight: a number drawn below the sum of the weights is turned into an index by
 * WeightIndex.
 */
#include "foundation/ListExtend.h"

#include <limits>

int ListExtend::weight(std::span<const int> weights) {
    long long sum = 0;
    for (int w : weights) sum += w;
    if (sum <= 0 || sum > std::numeric_limits<int>::max()) return 0;
    return WeightIndex(weights, MMath::Random(static_cast<int>(sum)));
}

int ListExtend::WeightIndex(std::span<const int> weights, int a) {
    long long total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        // With weights 2, 0, 3 the draws 0 and 1 give index 0, and 2 to 4 give index 2.
        if (total > a) return static_cast<int>(i);
    }
    return 0;
}
