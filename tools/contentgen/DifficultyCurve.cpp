#include "tools/contentgen/DifficultyCurve.h"

#include <array>

namespace contentgen {

namespace {

struct Band {
    int lastLevel;
    LevelShape shape;
};

// minWords, maxWords, minLetters, maxLetters, minScore.
constexpr std::array<Band, 10> kBands = {{
    {1, {1, 1, 3, 3, 6, 0}},
    {5, {2, 2, 3, 4, 6, 0}},
    {15, {2, 3, 3, 4, 6, 0}},
    {30, {3, 3, 3, 5, 6, 0}},
    {60, {3, 4, 3, 5, 5, 0}},
    {100, {4, 4, 4, 6, 4, 0}},
    {150, {4, 5, 4, 7, 3, 0}},
    {200, {5, 6, 4, 8, 3, 0}},
    {250, {6, 6, 5, 8, 3, 0}},
    {1 << 30, {6, 7, 5, 8, 3, 0}},
}};

}  // namespace

LevelShape DifficultyCurve::Normal(int level) {
    for (const Band& band : kBands)
        if (level <= band.lastLevel) return band.shape;
    return kBands.back().shape;
}

LevelShape DifficultyCurve::Challenge(int pool) {
    switch (pool) {
        case 0:
            return {2, 3, 3, 5, 6, kPoolMinBalls[0]};
        case 1:
            return {3, 4, 3, 6, 4, kPoolMinBalls[1]};
        default:
            return {4, 5, 4, 7, 3, kPoolMinBalls[2]};
    }
}

}  // namespace contentgen
