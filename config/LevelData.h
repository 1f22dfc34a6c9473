#pragma once

#include <string>
#include <vector>

#include "config/ContentMap.h"
#include "config/LetterData.h"

// One level, normal or daily challenge.
struct LevelData {
    std::string title;
    // Target words, in the order of their slots in the word panel.
    std::vector<std::string> words;
    // Each target word's balls in spelling order; the normal board drops them in this order.
    ContentMap<std::vector<LetterData>> details;
    // Bonus words accepted in this level.
    std::vector<std::string> storages;

    // Per-play counters, reported when the level is won; never taken from the file's values.
    int nLetterTipsUseCount = 0;
    int nBollTipsUseCount = 0;
    int nFindBonusWordCount = 0;

    // Starts a new play: clears the three counters.
    void Init();
};
