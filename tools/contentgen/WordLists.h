#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentgen {

// A themed group of hand-picked common words: its level title, the lexicographer files a word
// must have a sense in to belong (a guard against a word put under the wrong heading), and the
// words.
struct AllowSection {
    std::string title;
    std::vector<int> lexFiles;
    std::vector<std::string> words;
};

// The hand-kept lists beside the generator:
//   blocklist.txt   words never used (offensive, archaic, proper nouns, abbreviations, anything
//                   unfit for a family game);
//   allowlist.txt   common words the tag counts under-rate (most concrete nouns), by theme;
//   bonuswords.txt  common short words the lexical database does not hold ("the", "and"), accepted
//                   as bonus words only; a line "word (heading): definition" gives the word's
//                   dictionary entry;
//   frequency.txt   spoken-English words, most frequent first (one a line; the line is the rank).
// Words are lower case and separated by white space; "#" starts a comment to the end of the line.
// In the allow list a line "[Title] lex.file lex.file" starts a section.
class WordLists {
public:
    // Reads the three files from `dir`. Nothing on failure, with the reason in `error`.
    static std::optional<WordLists> Load(const std::string& dir, std::string* error);
    // The same from texts (tests, fixtures).
    static std::optional<WordLists> Parse(std::string_view blocklist, std::string_view allowlist,
                                          std::string_view bonusWords, std::string* error,
                                          std::string_view frequency = {});

    bool Blocked(std::string_view word) const { return blocked_.contains(word); }
    const std::set<std::string, std::less<>>& Blocklist() const { return blocked_; }
    const std::vector<AllowSection>& Sections() const { return sections_; }
    const std::set<std::string, std::less<>>& BonusWords() const { return bonus_; }
    // The hand-written entry of a bonus word: its heading and definition.
    const std::pair<std::string, std::string>* BonusDefinition(std::string_view word) const {
        auto it = bonusDefinitions_.find(word);
        return it == bonusDefinitions_.end() ? nullptr : &it->second;
    }
    // The word's rank in spoken English, from 1 (the most frequent); 0 when it is not listed.
    int Rank(std::string_view word) const {
        auto it = ranks_.find(word);
        return it == ranks_.end() ? 0 : it->second;
    }

private:
    std::set<std::string, std::less<>> blocked_;
    std::vector<AllowSection> sections_;
    std::set<std::string, std::less<>> bonus_;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> bonusDefinitions_;
    std::map<std::string, int, std::less<>> ranks_;
};

}  // namespace contentgen
