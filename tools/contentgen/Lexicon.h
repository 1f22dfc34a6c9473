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
};

// The pool of words the levels are made from, built from the system word list, the lexical
// database and the hand-kept lists. Rules, in short:
//   - a word is lower case letters only (no capitals: no proper nouns; no apostrophes), in the word
//     list, has a vowel, is not on the block list, and is not marked offensive, archaic or slang
//     in its main sense;
//   - a target word has 3 to 8 letters, is in the database as a lemma with a definition fit to show, and is
//   common: tagged at
//     least kTargetTags times, or hand-picked in the allow list; it is not a plural;
//   - its themes: the lexicographer file of the main sense of each part of speech that carries a
//     quarter of its tags (mapped to a title, see ThemeOfLexFile), and the allow-list sections it
//     appears in;
//   - bonus words are any word of the pool: lemmas tagged at least kBonusTags times, allow-listed
//     words, inflections of those, and the common short words of bonuswords.txt.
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

    // The title of an automatically themed lexicographer file; empty when the file gives no
    // theme (abstract ones such as noun.cognition).
    static std::string_view ThemeOfLexFile(int lexFile);

    const Word* Find(std::string_view text) const;
    const std::map<std::string, Word, std::less<>>& Words() const { return words_; }
    // Titles with at least one target word, sorted.
    std::vector<std::string> Themes() const;
    // The target words of a theme, sorted by text.
    std::vector<const Word*> TargetsOf(std::string_view theme) const;

private:
    std::map<std::string, Word, std::less<>> words_;
};

}  // namespace contentgen
