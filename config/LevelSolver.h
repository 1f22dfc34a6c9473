#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/LevelData.h"

// Whether a level can always be finished, however the player goes about it.
//
// A target word may be spelled from any balls on the board whose texts join to it, in at most
// kMaxBallsPerWord taps, and the board takes a remaining target as soon as the selection spells
// it (so a target that begins another one is taken first). Every way of spelling every target, in
// every order, is searched; states are memoised over the remaining balls (identical texts are
// interchangeable) and the remaining targets, so a level of seven words takes well under a
// millisecond.
//
// A normal level drops all its balls at once: it is sound when no sequence of correct finds leaves
// a remaining target that the remaining balls cannot spell, or leaves no target that can be
// spelled at all. A challenge level drops one word's balls at a time (plus up to two early
// letters of the words after it) and is won once enough balls are gone: it is sound when, for every
// order of its words, no sequence of finds stops before that count.
class LevelSolver {
public:
    static constexpr int kMaxBallsPerWord = 4;

    // One found word: the word and the ball texts it was spelled with, in tap order.
    struct Find {
        std::string word;
        std::vector<std::string> balls;
    };
    // A way to get stuck.
    struct DeadEnd {
        // Challenge levels: the order the words were dealt in. Empty for a normal level.
        std::vector<std::string> order;
        std::vector<Find> finds;
        // The target no longer spellable, or empty when nothing at all can be spelled.
        std::string stuckWord;
        // Ball texts left on the board.
        std::vector<std::string> left;
        // Challenge levels: the balls removed when stuck, and how many win.
        int removed = 0;
        int toWin = 0;

        // "after RE-L-A-X for RELAX, then S-M-I-L-E for SMILE, GLARE cannot be spelled from the
        // balls left (R, EL, G, A)".
        std::string Describe() const;
    };

    // A normal level: nothing when it can always be finished.
    static std::optional<DeadEnd> NormalDeadEnd(const LevelData& level);
    // A challenge level won once `ballsToWin` balls are removed.
    static std::optional<DeadEnd> ChallengeDeadEnd(const LevelData& level, int ballsToWin);

    // The ball texts of a challenge level's drops, in order, for words dealt in `order`.
    static std::vector<std::vector<std::string>> ChallengeDrops(const LevelData& level,
                                                                const std::vector<std::string>& order);
};
