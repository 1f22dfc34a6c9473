#pragma once

#include <cstddef>

namespace contentgen {

// What one level asks for.
struct LevelShape {
    int minWords = 1;
    int maxWords = 1;
    std::size_t minLetters = 3;
    std::size_t maxLetters = 3;
    // Rarest target allowed: its rank in spoken English (1 is the most frequent word).
    int maxRank = 0;
    // Least number of balls in the whole level (the daily-challenge pools need a full board).
    std::size_t minBalls = 0;
    // Chance, in percent, that a word of up to four letters gets one ball fewer than its letters
    // (one two-letter ball). Longer words always take four balls.
    int mergePercent = 0;
    // The word length a level aims at on average (each word within a letter of it).
    double meanLetters = 3.5;
    // Before this the level holds single-letter balls only.
    bool multiLetter = false;
};

// The difficulty of every level. Normal levels rise smoothly: level 1 is one three-letter word, the
// levels up to 20 two or three words of three or four letters with one letter a ball, and from
// there the word count, the word length, the share of multi-letter balls and the rarity of the
// words all climb a little each level (a fractional target is met by alternating levels, so the
// averages have no steps). The three daily-challenge pools are flat, one shape each.
class DifficultyCurve {
public:
    static constexpr int kNormalLevels = 300;
    static constexpr int kChallengeLevels = 120;
    static constexpr int kPools = 3;
    // Least balls of a level of each challenge pool.
    static constexpr std::size_t kPoolMinBalls[kPools] = {4, 9, 12};
    // The first level with multi-letter balls (and words of five letters or more).
    static constexpr int kFirstMultiLetterLevel = 21;

    // `level` is the level number shown to the player, from 1.
    static LevelShape Normal(int level);
    // `pool` is the difficulty, 0 to 2.
    static LevelShape Challenge(int pool);
};

}  // namespace contentgen
