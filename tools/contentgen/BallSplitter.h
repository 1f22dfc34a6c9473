#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/Rng.h"

namespace contentgen {

// How a word is cut into letter balls, and how big the balls are.
//
// A word is spelled from at most kMaxBalls balls: words of up to four letters get one ball per
// letter; longer words get four balls of one to three letters, the cut chosen at random among all
// valid ones. Sizes are diameters in canvas units of the 720-wide reference canvas: the play field
// is about 680 units wide, so four of the largest balls sit side by side, and a crowded level gets
// smaller balls so that its pile stays within the field.
class BallSplitter {
public:
    static constexpr std::size_t kMaxBalls = 4;
    static constexpr std::size_t kMaxLettersPerBall = 3;

    // The ball texts of `word`, in spelling order; they concatenate back to `word`.
    static std::vector<std::string> Split(std::string_view word, Rng& rng);
    // Every valid cut of a word of `letters` letters, as ball lengths.
    static std::vector<std::vector<std::size_t>> Cuts(std::size_t letters);
    // Every cut of a word of `letters` letters into exactly `balls` balls of 1 to 3 letters.
    static std::vector<std::vector<std::size_t>> CutsInto(std::size_t letters, std::size_t balls);
    // `word` in exactly `balls` balls, cut where it reads naturally: never inside TH, SH, CH, PH,
    // WH, CK, QU, a doubled vowel or a closing double letter, no vowel-less middle ball of two or
    // more letters (the content checker's rules), and with the most syllable-like boundaries
    // (V|CV, C|C), chosen at random among the best. Empty when no cut is allowed.
    static std::vector<std::string> NaturalSplit(std::string_view word, std::size_t balls, Rng& rng);
    // Diameter of a ball carrying `letters` letters in a level of `ballCount` balls.
    static int Size(std::size_t letters, std::size_t ballCount);
};

}  // namespace contentgen
