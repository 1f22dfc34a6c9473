#pragma once

#include <cstddef>

namespace contentgen {

// What one level asks for.
struct LevelShape {
    int minWords = 1;
    int maxWords = 1;
    std::size_t minLetters = 3;
    std::size_t maxLetters = 3;
    // Least commonness of a target word: early levels use only the best-known words.
    int minScore = 0;
    // Least number of balls in the whole level (the daily-challenge pools need a full board).
    std::size_t minBalls = 0;
};

// The difficulty of every level. Normal levels rise in bands: level 1 is one three-letter word,
// the first levels two or three words of three or four letters, and the last bands six or seven
// words of up to eight letters. The three daily-challenge pools are flat, one shape each.
class DifficultyCurve {
public:
    static constexpr int kNormalLevels = 300;
    static constexpr int kChallengeLevels = 120;
    static constexpr int kPools = 3;
    // Least balls of a level of each challenge pool.
    static constexpr std::size_t kPoolMinBalls[kPools] = {4, 9, 12};

    // `level` is the level number shown to the player, from 1.
    static LevelShape Normal(int level);
    // `pool` is the difficulty, 0 to 2.
    static LevelShape Challenge(int pool);
};

}  // namespace contentgen
