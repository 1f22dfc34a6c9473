/*
 * Checks loaded content against the lexicon and reports each mismatch with its file and JSON path.
 * AddTo registers three rules as callbacks on the validator: two walk the normal and challenge
 * levels through one shared helper, the third walks the translation table. Text is folded to lower
 * case before a lexicon lookup, while level words and the everyday-word index are in upper case.
 * That index is built once in the constructor and only read afterwards.
 */
#include "tools/contentgen/ContentWordRules.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/ContentReader.h"
#include "config/JsonPath.h"
#include "tools/contentgen/LevelBuilder.h"

namespace contentgen {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Folds ASCII letters only, whatever the locale; other bytes, such as those of accented UTF-8
// letters, pass unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Maps each everyday word, in upper case like the balls, to a weight that falls as its rank rises:
// rank 1 gets kEverydayRank, and rank kEverydayRank gets 1.
std::map<std::string, int, std::less<>> EverydayWords(const Lexicon& lexicon) {
    std::map<std::string, int, std::less<>> words;
    for (const auto& [text, word] : lexicon.Words())
        if (word.everyday) words.emplace(LevelBuilder::Upper(text), Lexicon::kEverydayRank + 1 - word.rank);
    return words;
}

// Whether a shown definition is the sense's gloss: the same text, or one cut shorter than the
// other at a clause.
bool SameSense(std::string_view shown, std::string_view gloss) {
    // A short common beginning proves little, so texts under 15 bytes must be equal to match.
    constexpr std::size_t kLeast = 15;
    if (shown == gloss) return true;
    if (shown.size() < kLeast || gloss.size() < kLeast) return false;
    return shown.starts_with(gloss) || gloss.starts_with(shown);
}

// Calls f(file, level, path) for the normal levels, then for pools 0 to 2. A list that is absent
// is skipped without a report, and the path index counts from 0 within each file.
template <class F>
void ForEachLevel(const ContentCheck& check, F&& f) {
    const JsonPath root;
    if (check.content.ltLevels)
        for (std::size_t i = 0; i < check.content.ltLevels->size(); ++i)
            f(ContentReader::kLevelFile, (*check.content.ltLevels)[i], root.Index(i));
    for (std::size_t d = 0; d < 3; ++d)
        if (const auto& pool = check.content.ltChallengeLevels[d])
            for (std::size_t i = 0; i < pool->size(); ++i)
                f(ContentReader::kChallengeFiles[d], (*pool)[i], root.Index(i));
}

}  // namespace

ContentWordRules::ContentWordRules(const Lexicon& lexicon)
    : lexicon_(lexicon), everyday_(EverydayWords(lexicon)) {}

// The callbacks capture `this`, so this object must stay alive and in place for as long as the
// validator may run them.
void ContentWordRules::AddTo(ContentValidator& validator) const {
    validator.AddRule("pack targets", [this](ContentCheck& check) { Targets(check); });
    validator.AddRule("everyday bonus words", [this](ContentCheck& check) { BonusWords(check); });
    validator.AddRule("fit definitions", [this](ContentCheck& check) { Definitions(check); });
}

void ContentWordRules::Targets(ContentCheck& check) const {
    ForEachLevel(check, [&](std::string_view file, const LevelData& level, const JsonPath& at) {
        const JsonPath words = at.Key("words");
        for (std::size_t k = 0; k < level.words.size(); ++k) {
            const std::string& text = level.words[k];
            const Word* word = lexicon_.Find(Lower(text));
            // Holds the first reason that applies, so a target gets one report at most. The order
            // matters: the null test comes first because the later ones read through `word`. The
            // binary search needs `themes` sorted, and the level title must equal a theme exactly.
            std::string why;
            if (!word || word->themes.empty())
                why = Quoted(text) + " is in no themed pack";
            else if (!word->inflectionOf.empty())
                why = Quoted(text) + " is an inflection of " +
                      Quoted(LevelBuilder::Upper(word->inflectionOf)) + ", not a word of its own";
            else if (!word->target)
                why = Quoted(text) +
                      " is not fit to be a target (too long, or nothing to show in the dictionary)";
            else if (!std::binary_search(word->themes.begin(), word->themes.end(), level.title))
                why = Quoted(text) + " is not a word of the pack " + Quoted(level.title);
            if (!why.empty()) check.Report(file, words.Index(k).ToString(), why);
        }
    });
}

// Works out afresh which everyday words the balls spell, then compares both ways: accepted words
// that are not expected are reported at their own index, and expected words that are not accepted
// at the list as a whole.
void ContentWordRules::BonusWords(ContentCheck& check) const {
    ForEachLevel(check, [&](std::string_view file, const LevelData& level, const JsonPath& at) {
        // Gathers the balls of all the level's words; two balls with the same text stay two
        // entries.
        std::vector<std::string> balls;
        for (const auto& [word, letters] : level.details)
            for (const auto& letter : letters) balls.push_back(letter.cr);
        // LevelBuilder fills `storages` with the same call on its own finder, so a difference
        // between the two word sets shows up here as reports.
        const std::vector<std::string> spelled = everyday_.Find(balls, level.words, SIZE_MAX);
        const std::set<std::string> expected(spelled.begin(), spelled.end());
        const std::set<std::string> accepted(level.storages.begin(), level.storages.end());
        const JsonPath storages = at.Key("storages");
        for (std::size_t k = 0; k < level.storages.size(); ++k) {
            const std::string& word = level.storages[k];
            // A target listed among the bonus words is let through, even when the finder does not
            // return it.
            if (!expected.contains(word) &&
                std::find(level.words.begin(), level.words.end(), word) == level.words.end())
                check.Report(file, storages.Index(k).ToString(), Quoted(word) + " is not an everyday word");
        }
        // In the order of frequency, as the level lists them.
        for (const std::string& word : spelled)
            if (!accepted.contains(word))
                check.Report(file, storages.ToString(),
                             Quoted(word) + " is an everyday word the balls spell, but the level refuses it");
    });
}

void ContentWordRules::Definitions(ContentCheck& check) const {
    const auto& table = check.content.dictEnglishTranslation;
    if (!table) return;
    // Sorting pointers to the keys gives reports in alphabetical order, whatever order the table
    // iterates in, without copying the words.
    std::vector<const std::string*> words;
    for (const auto& [word, entry] : table->dictWords) words.push_back(&word);
    std::sort(words.begin(), words.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    const JsonPath root;
    for (const std::string* text : words) {
        const Word* word = lexicon_.Find(Lower(*text));
        // A word the lexicon lacks has no senses to compare with, so it passes without a report.
        if (!word) continue;
        const JsonPath at = root.Key(*text);
        // The result of Find is read without a test because the key was taken from this same
        // table.
        for (const auto& [heading, definitions] : *table->Find(*text)) {
            const JsonPath under = at.Key(heading);
            for (std::size_t k = 0; k < definitions.size(); ++k) {
                for (const Sense& sense : word->senses) {
                    // Only senses that may not be shown are compared. The gloss goes through
                    // ShownDefinition first, so that both sides have the form a player would see.
                    if (Lexicon::Showable(sense) ||
                        !SameSense(definitions[k], Lexicon::ShownDefinition(sense.gloss)))
                        continue;
                    check.Report(ContentReader::kTranslationFile, under.Index(k).ToString(),
                                 sense.proper
                                     ? "the sense of a proper noun: " + Quoted(definitions[k])
                                     : "a sense unfit for a family game (offensive, dated, or about drugs, "
                                       "sex or violence): " +
                                           Quoted(definitions[k]));
                    // One report a definition is enough; the first matching sense decides its
                    // wording.
                    break;
                }
            }
        }
    }
}

}  // namespace contentgen
