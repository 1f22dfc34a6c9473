#pragma once

#include "config/ContentCheck.h"

// The consistency rules of the level, translation, tuning and catalogue files. ReadFiles comes
// first: it decodes every file into the check (reporting decode errors and the members the game
// would silently read as defaults); each later rule looks at the tables that decoded.
class ContentRules {
public:
    static void ReadFiles(ContentCheck& check);
    // Target words and their balls of the normal levels and the challenge pools.
    static void Levels(ContentCheck& check);
    // Their bonus words; about fifteen times the cost of Levels, for spelling each from the balls.
    static void BonusWords(ContentCheck& check);
    // Every level of challenge pool d holds at least 4, 9, 12 balls for d = 0, 1, 2.
    static void ChallengeBalls(ContentCheck& check);
    // Every target word has an entry in the translation file.
    static void Translations(ContentCheck& check);
    static void Tuning(ContentCheck& check);
    static void Stores(ContentCheck& check);
    static void Themes(ContentCheck& check);
    static void MapInfo(ContentCheck& check);
    static void SignIn(ContentCheck& check);
    static void Turntable(ContentCheck& check);
    static void Notifications(ContentCheck& check);

    // Fewest balls of a level in each challenge pool.
    static constexpr int kChallengeMinBalls[3] = {4, 9, 12};
    // Balls a word may be spelled from.
    static constexpr int kMaxBallsPerWord = 4;
    static constexpr int kMinBonusWordLength = 3;
    static constexpr int kSignInDays = 7;
};
