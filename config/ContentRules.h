#pragma once

#include <string>
#include <string_view>

#include "config/ContentCheck.h"

// The consistency rules of the level, translation, tuning and catalogue files. ReadFiles comes
// first: it decodes every file into the check through ContentReader::ReadAll, as start-up does
// (reporting decode errors and the members the game would silently read as defaults); each later
// rule looks at the tables that decoded.
class ContentRules {
public:
    static void ReadFiles(ContentCheck& check);
    // Target words and their balls of the normal levels and the challenge pools.
    static void Levels(ContentCheck& check);
    // Their bonus words; about fifteen times the cost of Levels, for spelling each from the balls.
    static void BonusWords(ContentCheck& check);
    // Every level of challenge pool d holds at least 4, 9, 12 balls for d = 0, 1, 2.
    static void ChallengeBalls(ContentCheck& check);
    // Every level can always be finished, however the player spells its words (LevelSolver).
    static void Winnable(ContentCheck& check);
    // Multi-letter balls cut words where they read naturally: a boundary next to a multi-letter
    // ball is never inside TH, SH, CH, PH, WH, CK, QU, a doubled vowel or a word's closing double
    // letter, and a middle ball of two or more letters holds a vowel.
    static void Splits(ContentCheck& check);
    // Every target word has an entry in the translation file.
    static void Translations(ContentCheck& check);
    // Every bonus word has a definition there; several times the cost of Translations, for
    // the many bonus words.
    static void BonusTranslations(ContentCheck& check);
    // Definitions a family game can show: at most kMaxDefinitions a word, each at most
    // kMaxDefinitionLength characters, plain text without the lexical database's markup.
    static void Definitions(ContentCheck& check);
    static void Tuning(ContentCheck& check);
    static void Stores(ContentCheck& check);
    static void Themes(ContentCheck& check);
    static void MapInfo(ContentCheck& check);
    static void SignIn(ContentCheck& check);
    static void Turntable(ContentCheck& check);
    static void Notifications(ContentCheck& check);
    // The interface texts (Lang::PATH), loaded into Lang as the game reads them: a broken table
    // is one problem naming the file. Start-up runs it too, after the other files.
    static void LanguageTable(ContentCheck& check);

    // Fewest balls of a level in each challenge pool.
    static constexpr int kChallengeMinBalls[3] = {4, 9, 12};
    // Balls a word may be spelled from.
    static constexpr int kMaxBallsPerWord = 4;
    static constexpr int kMinBonusWordLength = 3;
    static constexpr int kSignInDays = 7;
    static constexpr int kMaxDefinitions = 3;
    static constexpr int kMaxDefinitionLength = 120;

    // The letter pairs that read as one sound and so are never cut by a ball boundary.
    static constexpr const char* kDigraphs[] = {"TH", "SH", "CH", "PH", "WH", "CK", "QU"};
    // Why a ball boundary at `cut` (the index of the first letter after it) reads badly in `word`,
    // or empty when it is fine. Upper- or lower-case words.
    static std::string BadCut(std::string_view word, std::size_t cut);
    // Why a definition text is unfit to show, or empty when it is fine (markup, length).
    static std::string BadDefinition(std::string_view text);
};
