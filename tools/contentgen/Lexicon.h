#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/WordLists.h"
#include "tools/contentgen/WordNet.h"

namespace contentgen {

// A regular or irregular inflection of a common lemma ("cats" of the noun "cat").
struct WordForm {
    PartOfSpeech pos = PartOfSpeech::Noun;
    std::string base;
    // Shown first in the dictionary: "plural of cat".
    std::string note;
};

// A word the game may use: as a target (common, in a theme) or as a bonus word.
struct Word {
    std::string text;  // lower case
    // Commonness: tagged occurrences in the database's sample texts (allow-listed words get a floor).
    int score = 0;
    // The level titles it can appear under, sorted.
    std::vector<std::string> themes;
    bool target = false;
    // Its senses, when the lexical database holds the word itself.
    std::vector<Sense> senses;
    // When it is an inflection of common lemmas instead.
    std::vector<WordForm> forms;
    // Its rank in spoken English, from 1; 0 when the frequency list does not hold it.
    int rank = 0;
    // An everyday word: frequent enough, fit to show, and explained by an entry. Every everyday
    // word the balls of a level spell is one of its bonus words.
    bool everyday = false;
    // For a pack word that is an inflection: the word it inflects (InflectionOf).
    std::string inflectionOf;
    // The hand-written entry of a short word the database leaves out: heading, definition.
    std::optional<std::pair<std::string, std::string>> ownEntry;
};

// The pool of words the levels are made from, built from the system word list, the lexical
// database, the spoken-English frequency list and the hand-kept lists. Rules, in short:
//   - a word is lower case letters only (no capitals: no proper nouns; no apostrophes), in the word
//     list, has a vowel, is not on the block list, and is not marked offensive, archaic or slang
//     in its main sense;
//   - a target word comes from a hand-curated themed pack of the allow list (its sections are
//     its themes), has 3 to 8 letters, a definition fit to show, and is no inflection of another
//     word (InflectionOf);
//   - an everyday word (a bonus word wherever the balls spell it) is ranked within kEverydayRank
//     in spoken English and has an entry: a lemma with a showable sense, an inflection of one, or
//     a short word of bonuswords.txt with its hand-written definition.
class Lexicon {
public:
    static constexpr int kTargetTags = 3;
    static constexpr int kBonusTags = 2;
    // Score given to an allow-listed word the sample texts under-rate.
    static constexpr int kAllowScore = 6;
    // Score of a bonus word outside the database.
    static constexpr int kShortWordScore = 8;
    static constexpr std::size_t kMinLetters = 3;
    static constexpr std::size_t kMaxTargetLetters = 8;
    static constexpr std::size_t kMaxBonusLetters = 9;
    // The everyday words are the most frequent ones of spoken English, down to this rank.
    static constexpr int kEverydayRank = 20000;
    static constexpr std::size_t kMaxDefinitionLength = 120;

    // Lower-case words of kMinLetters to kMaxBonusLetters letters a to z from a word list file,
    // one word a line. Nothing when the file cannot be read.
    static std::optional<std::set<std::string, std::less<>>> LoadDictionary(const std::string& path);
    // Whether a dictionary line is a word the pool may hold.
    static bool Plain(std::string_view word);

    // `notes` collects allow-list words that were dropped and why (for whoever keeps the lists).
    static Lexicon Build(const std::set<std::string, std::less<>>& dictionary, const WordNet& wordNet,
                         const WordLists& lists, std::vector<std::string>* notes = nullptr);

    // Whether a sense's definition is fit to show in a family game: not marked offensive, archaic
    // or slang, and free of rude or sexual words.
    static bool Showable(const Sense& sense);
    // A gloss as the dictionary shows it: the database's markup stripped (`quotes', underscores,
    // examples, leading usage labels), capitalised, and cut at a clause to fit
    // kMaxDefinitionLength characters. Empty when no cut fits.
    static std::string ShownDefinition(const std::string& gloss);

    // The title of an automatically themed lexicographer file; empty when the file gives no
    // theme (abstract ones such as noun.cognition). Targets no longer come from these themes.
    static std::string_view ThemeOfLexFile(int lexFile);

    // The word `text` is an inflection of (a plural, a past or -ing form, a comparative), or
    // nothing: noun plurals always count; verb forms and comparatives only when the word is not
    // a noun of its own (BUILDING, NUMBER and SEED stay; SOILED, WIDER and CHIPS go).
    static std::optional<std::string> InflectionOf(std::string_view text, const WordNet& wordNet);

    // The lexicographer files of a pack (a level title), empty for an unknown one.
    const std::vector<int>& ThemeLexFiles(std::string_view title) const;
    const Word* Find(std::string_view text) const;
    const std::map<std::string, Word, std::less<>>& Words() const { return words_; }
    // Titles with at least one target word, sorted.
    std::vector<std::string> Themes() const;
    // The target words of a theme, sorted by text.
    std::vector<const Word*> TargetsOf(std::string_view theme) const;

private:
    std::map<std::string, Word, std::less<>> words_;
    std::map<std::string, std::vector<int>, std::less<>> themeFiles_;
};

}  // namespace contentgen
