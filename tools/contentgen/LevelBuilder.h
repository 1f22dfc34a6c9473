#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/contentgen/BonusFinder.h"
#include "tools/contentgen/DifficultyCurve.h"
#include "tools/contentgen/Lexicon.h"
#include "tools/contentgen/Rng.h"

namespace contentgen {

// One letter ball as the level files hold it.
struct Ball {
    std::string cr;
    int size = 0;
};

// One generated level, upper case throughout, as the game shows it.
struct GeneratedLevel {
    std::string title;
    std::vector<std::string> words;
    // balls[i] spells words[i].
    std::vector<std::vector<Ball>> balls;
    std::vector<std::string> storages;

    std::size_t BallCount() const;
};

// Makes a run of levels (the normal levels, or one challenge pool) from the lexicon.
//
// Each level takes all its targets from one themed pack, which becomes its title; a pack is not
// used by the two levels before. Every word is cut where it reads naturally, and a level is kept
// only if it can always be finished (LevelSolver: every way of spelling every target, in every
// order); otherwise its words are cut again, and then drawn again. Its bonus words are every
// everyday word its balls spell, most frequent first. Words are not repeated within a run while the theme
// still has unused words; after that a word comes back only if it has rested for kRestLevels levels. No
// target is part of another (CAT with CATTLE) or shares its first four letters with one (BAKER with BAKED),
// so that the balls of one word never spell another target by accident.
class LevelBuilder {
public:
    static constexpr int kRestLevels = 60;
    // The rank given to a pack word the frequency list does not hold: rarer than any listed one.
    static constexpr int kUnrankedRank = 30001;
    // New cuts of the same words before they are drawn again.
    static constexpr int kSplitTries = 12;
    // Draws of one level before the run gives up; every tenth failure allows rarer words.
    static constexpr int kLevelTries = 150;
    static constexpr const char* kFirstTheme = "Animals";
    // The word of the very first level, which the tutorial and the tests know.
    static constexpr const char* kFirstWord = "owl";

    LevelBuilder(const Lexicon& lexicon, const BonusFinder& bonus);

    // `shapeOf(i)` is the shape of the i-th level of the run (from 0).
    std::vector<GeneratedLevel> Build(int count, const std::function<LevelShape(int)>& shapeOf, Rng& rng);

    // Upper-case copy of a lower-case word.
    static std::string Upper(std::string_view text);

private:
    std::optional<GeneratedLevel> TryLevel(int index, const LevelShape& shape, Rng& rng);
    std::vector<const Word*> Eligible(const std::string& theme, const LevelShape& shape, int index,
                                      bool fresh) const;
    static bool Clashes(const std::string& a, const std::string& b);
    static bool Splittable(const std::string& upperWord);

    const Lexicon& lexicon_;
    const BonusFinder& bonus_;
    std::vector<std::string> themes_;
    std::map<std::string, std::vector<const Word*>> targets_;
    // Word text -> index of the level that used it last.
    std::map<std::string, int> lastUse_;
    std::vector<std::string> recentThemes_;
};

}  // namespace contentgen
