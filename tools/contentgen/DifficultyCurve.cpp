#include "tools/contentgen/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// `value` rounded down or up so that consecutive levels average to it: the fraction is met by a
// fixed, evenly spread share of levels (the golden-ratio sequence), not by chance.
int Dithered(double value, int level) {
    const double whole = std::floor(value);
    const double spread = std::fmod(level * 0.6180339887, 1.0);
    return static_cast<int>(whole) + (spread < value - whole ? 1 : 0);
}

// 0 at `from`, 1 at `to`, linear between.
double Ramp(int level, int from, int to) {
    return std::clamp(static_cast<double>(level - from) / (to - from), 0.0, 1.0);
}

}  // namespace

LevelShape DifficultyCurve::Normal(int level) {
    LevelShape shape;
    if (level <= 1) {
        shape = {1, 1, 3, 3, 1500, 0, 0, 3.0, false};
        return shape;
    }
    // Words: 2 up to level 5, then rising to 3 by level 15 and to 6.6 by level 260.
    double words = level <= 5    ? 2.0
                   : level <= 20 ? 2.0 + Ramp(level, 5, 15)
                                 : 3.0 + 3.6 * Ramp(level, 20, 260);
    const int count = std::max(1, Dithered(words, level));
    shape.minWords = shape.maxWords = count;
    // Letters: up to 4 while the player learns, then the longest word grows to 8 by level 170
    // and the shortest to 4 by level 120.
    shape.minLetters = level < 100 ? 3 : level < 200 ? 4 : 5;
    shape.maxLetters =
        level < kFirstMultiLetterLevel
            ? 4
            : static_cast<std::size_t>(std::min(8, Dithered(5.0 + 3.0 * Ramp(level, 21, 170), level)));
    // Rarity: the most frequent 1,500 words at first, 20,000 by the last level.
    shape.maxRank = static_cast<int>(1500 + 18500 * std::pow(Ramp(level, 1, 300), 1.4));
    shape.meanLetters = level < kFirstMultiLetterLevel ? 3.5 : 4.3 + 2.2 * Ramp(level, 21, 280);
    shape.multiLetter = level >= kFirstMultiLetterLevel;
    shape.mergePercent = shape.multiLetter ? static_cast<int>(10 + 25 * Ramp(level, 21, 300)) : 0;
    return shape;
}

LevelShape DifficultyCurve::Challenge(int pool) {
    switch (pool) {
        case 0:
            return {2, 3, 3, 5, 5000, kPoolMinBalls[0], 15, 4.0, true};
        case 1:
            return {3, 4, 3, 6, 10000, kPoolMinBalls[1], 25, 4.5, true};
        default:
            return {4, 5, 4, 7, 20000, kPoolMinBalls[2], 30, 5.5, true};
    }
}

}  // namespace contentgen
