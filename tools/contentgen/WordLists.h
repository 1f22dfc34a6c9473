#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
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
//                   as bonus words only.
// Words are lower case and separated by white space; "#" starts a comment to the end of the line.
// In the allow list a line "[Title] lex.file lex.file" starts a section.
class WordLists {
public:
    // Reads the three files from `dir`. Nothing on failure, with the reason in `error`.
    static std::optional<WordLists> Load(const std::string& dir, std::string* error);
    // The same from texts (tests, fixtures).
    static std::optional<WordLists> Parse(std::string_view blocklist, std::string_view allowlist,
                                          std::string_view bonusWords, std::string* error);

    bool Blocked(std::string_view word) const { return blocked_.contains(word); }
    const std::set<std::string, std::less<>>& Blocklist() const { return blocked_; }
    const std::vector<AllowSection>& Sections() const { return sections_; }
    const std::set<std::string, std::less<>>& BonusWords() const { return bonus_; }

private:
    std::set<std::string, std::less<>> blocked_;
    std::vector<AllowSection> sections_;
    std::set<std::string, std::less<>> bonus_;
};

}  // namespace contentgen
