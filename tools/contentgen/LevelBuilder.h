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
// Each level takes all its targets from one theme, which becomes its title; a theme is not used
// by the two levels before. Words are not repeated within a run while the theme still has unused
// words; after that a word comes back only if it has rested for kRestLevels levels. No target is
// part of another (CAT with CATTLE) or shares its first four letters with one (BAKER with BAKED),
// so that the balls of one word never spell another target by accident.
class LevelBuilder {
public:
    static constexpr std::size_t kStorageCap = 30;
    static constexpr int kRestLevels = 60;
    static constexpr const char* kFirstTheme = "Animals";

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

    const Lexicon& lexicon_;
    const BonusFinder& bonus_;
    std::vector<std::string> themes_;
    std::map<std::string, std::vector<const Word*>> targets_;
    // Word text -> index of the level that used it last.
    std::map<std::string, int> lastUse_;
    std::vector<std::string> recentThemes_;
};

}  // namespace contentgen
