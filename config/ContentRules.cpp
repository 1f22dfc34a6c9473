/*
 * Checks decoded game content against a set of rules and turns each breach into a report that
 * names the file, the JSON path of the value and the reason. ReadFiles hands check.content to the
 * reader, so it has to run before the rules that look at that content; they only read it and skip
 * a part that was not loaded. The level rules share ForEachLevelFile, which runs one callback over
 * the main level file and the challenge pools. A finding does not end a rule, so one run can list
 * many problems, but tests that a broken value would make meaningless are skipped. LanguageTable
 * stands apart: it loads its table through Lang and does not use check.content.
 */
#include "config/ContentRules.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "config/ContentReader.h"
#include "config/JsonPath.h"
#include "config/LevelSolver.h"
#include "config/RewardString.h"
#include "foundation/EnumExtend.h"
#include "foundation/Lang.h"

namespace {

// Puts the text between double quotes as it is, without escaping quotes inside it: the result is
// for messages, not for JSON.
std::string Quoted(std::string_view text) {
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

// Every level file with the file it came from and, for a challenge pool, its difficulty.
template <class F>
void ForEachLevelFile(const ContentCheck& check, F&& f) {
    // The difficulty -1 marks the main level file. ChallengeBalls and Winnable test its sign
    // before they use the number as an index, so a new caller must do the same.
    if (check.content.ltLevels) f(ContentReader::kLevelFile, *check.content.ltLevels, -1);
    // The bound 3 has to agree with the pool array, kChallengeFiles and kChallengeMinBalls, which
    // are all indexed by the same difficulty. A pool that was not loaded is passed over without a
    // finding.
    for (int d = 0; d < 3; ++d)
        if (const auto& pool = check.content.ltChallengeLevels[d])
            f(ContentReader::kChallengeFiles[static_cast<std::size_t>(d)], *pool, d);
}

// None stands for a text without any letter A to Z or a to z; such a text fits a level of either
// case.
enum class LetterCase { None, Upper, Lower, Mixed };

// Looks at ASCII letters only: "AB" is Upper, "Ab" is Mixed, and "12" or an empty text is None.
// Other bytes, such as those of accented letters in UTF-8, have no influence.
LetterCase CaseOf(std::string_view text) {
    bool upper = false;
    bool lower = false;
    for (char c : text) {
        upper |= c >= 'A' && c <= 'Z';
        lower |= c >= 'a' && c <= 'z';
    }
    if (upper && lower) return LetterCase::Mixed;
    return upper ? LetterCase::Upper : lower ? LetterCase::Lower : LetterCase::None;
}

// The level's letter case is the case of its first lettered ball; every text must share it
// because selections are compared exactly.
LetterCase LevelCase(const LevelData& level) {
    // Stays None until a ball with a letter turns up; balls without letters leave the decision to
    // the next one. Once set, the remaining balls are walked but change nothing.
    LetterCase levelCase = LetterCase::None;
    for (const auto& [word, letters] : level.details)
        for (const auto& letter : letters)
            if (levelCase == LetterCase::None) levelCase = CaseOf(letter.cr);
    // A mixed first ball gives no usable case, so the level counts as upper case. CheckCase then
    // reports that ball too, because Mixed differs from Upper.
    return levelCase == LetterCase::Mixed ? LetterCase::Upper : levelCase;
}

// Reports a text whose case differs from the level's. Texts without letters pass, and a level
// whose balls hold no letters turns the check off, so the message only has to tell upper from
// lower.
void CheckCase(ContentCheck& check, std::string_view file, LetterCase levelCase, std::string_view text,
               const JsonPath& where) {
    LetterCase c = CaseOf(text);
    if (c == LetterCase::None || c == levelCase || levelCase == LetterCase::None) return;
    check.Report(file, where.ToString(),
                 Quoted(text) + " is not written in the level's letter case (" +
                     (levelCase == LetterCase::Upper ? "upper" : "lower") + " case, like its balls)");
}

// Can `word` be spelled by concatenating the texts of at most `budget` distinct balls?
class Speller {
public:
    // Pools the balls of all the level's words, because a bonus word may mix balls of different
    // words. Equal texts are kept as separate entries, since each ball can be used once per word.
    // Empty texts are left out: they would match at any position and spend budget without
    // advancing.
    explicit Speller(const LevelData& level) {
        for (const auto& [word, letters] : level.details)
            for (const auto& letter : letters)
                if (!letter.cr.empty()) balls_.push_back(letter.cr);
    }
    // Clears the marks first, so each question starts with all balls free and one Speller can
    // serve every bonus word of a level.
    bool CanSpell(std::string_view word, int budget) {
        used_.assign(balls_.size(), false);
        return Search(word, budget);
    }

private:
    // Depth-first search with backtracking: takes an unused ball that begins the rest of the word,
    // then solves what remains with one ball less. With balls "A", "AB", "C", the word "ABC" and a
    // budget of 2, "A" leaves "BC", which no ball begins; the search gives "A" back, takes "AB",
    // then "C", and succeeds.
    bool Search(std::string_view rest, int budget) {
        // Has to come before the budget test: a word that uses up its last allowed ball arrives
        // here with an empty rest and a budget of 0, and that is a success.
        if (rest.empty()) return true;
        if (budget == 0) return false;
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            if (used_[i] || !rest.starts_with(balls_[i])) continue;
            used_[i] = true;
            bool found = Search(rest.substr(balls_[i].size()), budget - 1);
            // The ball is released before the result is looked at, so the marks are restored on
            // both success and failure.
            used_[i] = false;
            if (found) return true;
        }
        return false;
    }
    // used_ runs parallel to this list: used_[i] tells whether balls_[i] is taken on the current
    // search path.
    std::vector<std::string> balls_;
    std::vector<bool> used_;
};

// Checks a level in two passes that depend on their order: the first collects the target words,
// the second compares the details entries with them. Together they require the targets and the
// details entries to match one to one.
void CheckLevel(ContentCheck& check, std::string_view file, const LevelData& level, const JsonPath& at) {
    const JsonPath words = at.Key("words");
    const JsonPath details = at.Key("details");

    if (level.words.empty()) check.Report(file, words.ToString(), "the level has no target words");

    const LetterCase levelCase = LevelCase(level);
    auto checkCase = [&](std::string_view text, const JsonPath& where) {
        CheckCase(check, file, levelCase, text, where);
    };

    // Holds views into level.words, which stays unchanged while the set is in use. Empty words are
    // not added, so a details entry under an empty key is reported as no target.
    std::unordered_set<std::string_view> seen;
    for (std::size_t k = 0; k < level.words.size(); ++k) {
        const std::string& word = level.words[k];
        const JsonPath here = words.Index(k);
        if (word.empty()) {
            check.Report(file, here.ToString(), "empty target word");
            continue;
        }
        // A repeated word still goes through the tests below, so a second copy that also lacks its
        // details entry gets both findings.
        if (!seen.insert(word).second) check.Report(file, here.ToString(), Quoted(word) + " is listed twice");
        if (!level.details.Contains(word))
            check.Report(file, here.ToString(), Quoted(word) + " has no entry in details");
        checkCase(word, here);
    }

    for (const auto& [word, letters] : level.details) {
        const JsonPath entry = details.Key(word);
        if (!seen.contains(word)) {
            // The normal board drops every entry: balls of no target word would be left over.
            check.Report(file, entry.ToString(), Quoted(word) + " is not one of the level's target words");
        }
        // Without balls the spelling test below would only repeat the problem as balls that spell
        // an empty text, so the entry ends here.
        if (letters.empty()) {
            check.Report(file, entry.ToString(), Quoted(word) + " has no balls");
            continue;
        }
        // Joins the ball texts in their listed order, and the order counts: "CA", "T" spells
        // "CAT", while "T", "CA" gives "TCA" and is reported.
        std::string spelled;
        for (std::size_t j = 0; j < letters.size(); ++j) {
            const LetterData& letter = letters[j];
            const JsonPath ball = entry.Index(j);
            spelled += letter.cr;
            // An empty ball does not end the checks: it has no letter case to breach, and its size
            // and the spelling of the whole word are still tested.
            if (letter.cr.empty()) check.Report(file, ball.Key("cr").ToString(), "empty ball text");
            checkCase(letter.cr, ball.Key("cr"));
            if (letter.size <= 0)
                check.Report(file, ball.Key("size").ToString(),
                             "ball size must be positive, got " + std::to_string(letter.size));
        }
        if (spelled != word)
            check.Report(file, entry.ToString(),
                         "the balls spell " + Quoted(spelled) + ", not " + Quoted(word));
        // Counts balls, not letters: a long word passes if its balls hold enough letters each.
        if (static_cast<int>(letters.size()) > ContentRules::kMaxBallsPerWord)
            check.Report(file, entry.ToString(),
                         Quoted(word) + " takes " + std::to_string(letters.size()) + " balls; at most " +
                             std::to_string(ContentRules::kMaxBallsPerWord) + " are allowed");
    }
}

// The bonus words of one level: not a target, listed once, long enough, in the level's case and
// spelled from at most kMaxBallsPerWord of its balls.
void CheckBonusWords(ContentCheck& check, std::string_view file, const LevelData& level, const JsonPath& at) {
    const JsonPath storages = at.Key("storages");
    // The target words. They are kept apart from the bonus words seen so far, so that a clash with
    // a target and a repeated bonus word get different messages.
    std::unordered_set<std::string_view> seen;
    for (const auto& word : level.words)
        if (!word.empty()) seen.insert(word);
    const LetterCase levelCase = LevelCase(level);
    // Built once per level, because collecting the balls is the same work for each bonus word.
    Speller speller(level);
    std::unordered_set<std::string_view> bonus;
    for (std::size_t k = 0; k < level.storages.size(); ++k) {
        const std::string& word = level.storages[k];
        const JsonPath here = storages.Index(k);
        // The first three tests each end the word with continue, so it gets at most one of their
        // findings. The letter case and spelling tests that follow are independent and can both
        // report.
        if (seen.contains(word)) {
            check.Report(file, here.ToString(),
                         Quoted(word) + " is a target word, so it can never be a bonus word");
            continue;
        }
        // The word is recorded before its length is tested, so a short word listed twice is
        // reported first as too short and then as a repetition.
        if (!bonus.insert(word).second) {
            check.Report(file, here.ToString(), Quoted(word) + " is listed twice");
            continue;
        }
        // The length is the number of bytes in the string, which equals the number of letters for
        // plain ASCII words.
        if (static_cast<int>(word.size()) < ContentRules::kMinBonusWordLength) {
            check.Report(file, here.ToString(),
                         Quoted(word) + " is shorter than " +
                             std::to_string(ContentRules::kMinBonusWordLength) + " letters");
            continue;
        }
        CheckCase(check, file, levelCase, word, here);
        // Matches exact text, so a word in the wrong case usually fails here as well: "cat" cannot
        // be built from the balls "CA" and "T", even though the letters agree.
        if (!speller.CanSpell(word, ContentRules::kMaxBallsPerWord))
            check.Report(file, here.ToString(),
                         Quoted(word) + " cannot be spelled from at most " +
                             std::to_string(ContentRules::kMaxBallsPerWord) + " of the level's balls");
    }
}

// The checks every reward string shares; `single` asks for exactly one reward.
void CheckReward(ContentCheck& check, std::string_view file, const std::string& reward, const JsonPath& at,
                 bool single) {
    // A string that does not parse yields the parser's reason as the only finding, as there are no
    // rewards to examine.
    auto parsed = RewardString::Parse(reward);
    if (!parsed) {
        check.Report(file, at.ToString(), parsed.Error().sReason);
        return;
    }
    const auto& rewards = parsed.Value();
    // A wrong number of rewards does not stop the check; the amount of each reward is still tested
    // below.
    if (single && rewards.size() != 1)
        check.Report(file, at.ToString(),
                     "a sign-in day grants exactly one reward (the claim reads only the first), found " +
                         std::to_string(rewards.size()));
    // May be absent when the theme file was not loaded. The theme number is then not compared with
    // anything, while the other tests still run.
    const auto& themes = check.content.ltThemes;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const RewardItem& item = rewards[i];
        // Counts from 1 for the reader of the message: index 0 becomes "reward 1 of ...".
        const std::string which = "reward " + std::to_string(i + 1) + " of " + Quoted(reward);
        // Ends with continue, so the theme test below sees positive amounts only and needs just an
        // upper bound: with 5 themes, number 5 passes and 6 is reported.
        if (item.nAmount <= 0) {
            check.Report(file, at.ToString(),
                         which + " grants nothing (amount " + std::to_string(item.nAmount) + ")");
            continue;
        }
        // A theme reward's amount is the theme's number (from 1).
        if (RewardString::GoodName(item.nPropID) == "Theme" && themes &&
            item.nAmount > static_cast<int>(themes->size()))
            check.Report(file, at.ToString(),
                         which + " grants theme number " + std::to_string(item.nAmount) + ", but there are " +
                             std::to_string(themes->size()) + " themes");
    }
}

// Requires strictly rising, non-negative numbers. In 5, 9, 9 the last entry is reported, because
// equal neighbours do not ascend. An empty list passes.
void CheckAscending(ContentCheck& check, std::string_view file, const std::vector<int>& list,
                    const JsonPath& at) {
    // Each entry is compared with its direct neighbour, even if that one was reported itself: in
    // 10, 3, 4 only the 3 is reported, since 4 does come after 3.
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k] < 0)
            check.Report(file, at.Index(k).ToString(),
                         "level numbers are not negative, got " + std::to_string(list[k]));
        else if (k > 0 && list[k] <= list[k - 1])
            check.Report(file, at.Index(k).ToString(),
                         std::to_string(list[k]) + " does not come after " + std::to_string(list[k - 1]) +
                             ": the list must ascend");
    }
}

}  // namespace

// Loads the content the other rules examine and passes the reader's problems on as findings. The
// file count is added to what the check already holds, not set anew.
void ContentRules::ReadFiles(ContentCheck& check) {
    std::vector<ContentError> problems;
    check.nFilesRead += ContentReader::ReadAll(check.content, problems, ContentReader::kChecker);
    for (auto& problem : problems) check.Report(std::move(problem));
}

// The structural check of the level files. An empty list gets a finding with an empty path, which
// stands for the file as a whole rather than for one of its values.
void ContentRules::Levels(ContentCheck& check) {
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int) {
        if (levels.empty()) check.Report(file, "", "the file holds no levels");
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) CheckLevel(check, file, levels[i], root.Index(i));
    });
}

// Runs over the same files as Levels but looks at storages, judging those words against the
// targets and balls of their own level.
void ContentRules::BonusWords(ContentCheck& check) {
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int) {
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i)
            CheckBonusWords(check, file, levels[i], root.Index(i));
    });
}

void ContentRules::ChallengeBalls(ContentCheck& check) {
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int difficulty) {
        // Leaves before kChallengeMinBalls is indexed, as the main level file comes with
        // difficulty -1 and has no minimum.
        if (difficulty < 0) return;
        const int minimum = kChallengeMinBalls[difficulty];
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Adds up the balls of all details entries: entries with 3, 4 and 2 balls make 9.
            // TotalBalls forms the same sum for Winnable, so the two rules agree on which levels
            // are too small.
            std::size_t balls = 0;
            for (const auto& [word, letters] : levels[i].details) balls += letters.size();
            if (static_cast<int>(balls) < minimum)
                check.Report(file, root.Index(i).ToString(),
                             "the level holds " + std::to_string(balls) +
                                 " balls; every level of this pool needs at least " +
                                 std::to_string(minimum));
        }
    });
}

namespace {

// Changes ASCII letters only. It depends on no locale and, unlike std::toupper, can take a
// negative char directly.
char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Counts Y as a vowel, so for Splits a middle ball such as "MYS" has one.
bool IsVowel(char c) {
    c = UpperOf(c);
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

// Whether every word has its own balls, which spell it in at most kMaxBallsPerWord taps: the
// search for dead ends only makes sense then (Levels reports the rest).
bool WellFormed(const LevelData& level) {
    // Walks the target words, so details entries of other words do not affect the answer. A level
    // without target words passes, as there is nothing to contradict.
    for (const std::string& word : level.words) {
        const auto* letters = level.details.Find(word);
        // The null test has to stand first, because the other two conditions read through the
        // pointer.
        if (!letters || letters->empty() ||
            static_cast<int>(letters->size()) > ContentRules::kMaxBallsPerWord)
            return false;
        std::string spelled;
        for (const auto& letter : *letters) spelled += letter.cr;
        if (spelled != word) return false;
    }
    return true;
}

int TotalBalls(const LevelData& level) {
    int balls = 0;
    for (const auto& [word, letters] : level.details) balls += static_cast<int>(letters.size());
    return balls;
}

}  // namespace

// Judges a cut between two balls; `cut` is the offset of the first letter after it. The answer is
// empty for an acceptable cut, otherwise a phrase starting with a verb, which Splits puts after
// "the ball before ...". The offsets 0 and word.size() are the word's ends, not cuts, and ruling
// them out keeps both index reads below in range.
std::string ContentRules::BadCut(std::string_view word, std::size_t cut) {
    if (cut == 0 || cut >= word.size()) return {};
    // The letters on either side of the cut, in upper case and null-terminated: "ship" with cut 1
    // gives "SH". An entry of kDigraphs written in lower case would therefore never match.
    const char pair[3] = {UpperOf(word[cut - 1]), UpperOf(word[cut]), 0};
    for (const char* digraph : kDigraphs)
        if (std::string_view(pair) == digraph) return "cuts the " + std::string(pair) + " of " + Quoted(word);
    // A doubled vowel may not be split anywhere, a doubled consonant only not at the end of the
    // word. "MOON" cut at 2 is refused for its OO, and "BALL" cut at 3 because the second L is the
    // last letter (3 + 1 == 4). "BUTTER" cut at 3 gets past this test, as letters follow the TT.
    if (pair[0] == pair[1] && (IsVowel(pair[0]) || cut + 1 == word.size()))
        return "cuts the doubled " + std::string(pair) + " of " + Quoted(word);
    return {};
}

// Returns the first reason that applies, or an empty string for an acceptable definition, so a
// text with several problems shows them one at a time as they are corrected.
std::string ContentRules::BadDefinition(std::string_view text) {
    // Must stay the first test: front() and back() further down are undefined on an empty view.
    if (text.empty()) return "empty definition";
    if (static_cast<int>(text.size()) > kMaxDefinitionLength)
        return "the definition is " + std::to_string(text.size()) + " characters long; at most " +
               std::to_string(kMaxDefinitionLength) + " are shown";
    if (text.find_first_of("`_") != std::string_view::npos)
        return "the definition holds the lexical database's markup (` or _): " + Quoted(text);
    if (text.find('"') != std::string_view::npos)
        return "the definition holds a quoted example: " + Quoted(text);
    // Only a parenthesis at the very start counts as a label; later ones are accepted as long as
    // they balance.
    if (text.front() == '(') return "the definition starts with a usage label: " + Quoted(text);
    // Compares how often each parenthesis occurs: "a tool (for wood" has one opening and no
    // closing one, and is reported.
    if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
        return "the definition has an unclosed parenthesis: " + Quoted(text);
    if (text.find("  ") != std::string_view::npos || text.back() == ' ' || text.back() == ';' ||
        text.back() == ',')
        return "the definition has stray spaces or punctuation: " + Quoted(text);
    return {};
}

// Asks LevelSolver whether play can reach a dead end and reports at most one per level. Levels
// that are malformed or too small are left out here, since other rules report them.
void ContentRules::Winnable(ContentCheck& check) {
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int difficulty) {
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelData& level = levels[i];
            std::optional<LevelSolver::DeadEnd> dead;
            if (!WellFormed(level)) continue;
            // The main levels and the pools use different searches: a pool level is searched with
            // the number of balls that wins it, taken from the pool's minimum.
            if (difficulty < 0) {
                dead = LevelSolver::NormalDeadEnd(level);
            } else {
                // A pool level without enough balls is reported by ChallengeBalls.
                const int toWin = kChallengeMinBalls[difficulty];
                if (TotalBalls(level) >= toWin) dead = LevelSolver::ChallengeDeadEnd(level, toWin);
            }
            if (dead)
                check.Report(file, root.Index(i).ToString(), "the level can get stuck: " + dead->Describe());
        }
    });
}

// Judges how words are divided into balls: where the cuts fall, and whether a longer ball in the
// middle of a word has a vowel.
void ContentRules::Splits(ContentCheck& check) {
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int) {
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const JsonPath level = root.Index(i);
            const JsonPath details = level.Key("details");
            for (const auto& [word, letters] : levels[i].details) {
                // The offset in the word where the current ball starts, which is also the cut
                // before it. For "PLANET" as "PLA", "NET" it is 0 at the first ball and 3 at the
                // second, so BadCut sees the pair "AN".
                std::size_t at = 0;
                const JsonPath entry = details.Key(word);
                for (std::size_t j = 0; j < letters.size(); ++j) {
                    const std::string& text = letters[j].cr;
                    const JsonPath ball = entry.Index(j);
                    // Single-letter balls on both sides read letter by letter: no cut to judge.
                    if (j > 0 && (text.size() > 1 || letters[j - 1].cr.size() > 1)) {
                        // If the balls do not spell the word, this offset can lie past its end;
                        // BadCut then answers with an empty string instead of reading there.
                        std::string why = BadCut(word, at);
                        if (!why.empty())
                            check.Report(file, ball.ToString(),
                                         "the ball before " + Quoted(text) + " " + why);
                    }
                    // Neither the first nor the last ball, so a word of one or two balls has none.
                    // Written as j + 1 < size() to avoid a subtraction on an unsigned number.
                    const bool middle = j > 0 && j + 1 < letters.size();
                    if (middle && text.size() > 1 &&
                        std::none_of(text.begin(), text.end(), [](char c) { return IsVowel(c); }))
                        check.Report(
                            file, ball.ToString(),
                            Quoted(text) + " is a middle ball of " + Quoted(word) + " without a vowel");
                    // Moves on only after both tests, since BadCut needs the start of the current
                    // ball, not its end.
                    at += text.size();
                }
            }
        }
    });
}

// Requires a table entry for each target word. Without the table the rule is skipped, as otherwise
// every word would be reported as missing.
void ContentRules::Translations(ContentCheck& check) {
    const auto& table = check.content.dictEnglishTranslation;
    if (!table) return;
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int) {
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const JsonPath level = root.Index(i);
            const JsonPath words = level.Key("words");
            for (std::size_t k = 0; k < levels[i].words.size(); ++k) {
                const std::string& word = levels[i].words[k];
                // The entry only has to exist here; BonusTranslations is stricter and also refuses
                // one that is empty. Empty words are left to Levels.
                if (!word.empty() && !table->Find(word))
                    check.Report(
                        file, words.Index(k).ToString(),
                        Quoted(word) + " has no entry in " + std::string(ContentReader::kTranslationFile));
            }
        }
    });
}

void ContentRules::BonusTranslations(ContentCheck& check) {
    const auto& table = check.content.dictEnglishTranslation;
    if (!table) return;
    ForEachLevelFile(check, [&](std::string_view file, const std::vector<LevelData>& levels, int) {
        const JsonPath root;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const JsonPath level = root.Index(i);
            // A bonus word without a definition would send the dictionary dialog online.
            const JsonPath storages = level.Key("storages");
            for (std::size_t k = 0; k < levels[i].storages.size(); ++k) {
                const std::string& word = levels[i].storages[k];
                // An empty word is not looked up, and the condition below tests for it again, so
                // the null pointer it leaves here is not taken for a missing definition.
                const auto* entry = word.empty() ? nullptr : table->Find(word);
                if (!word.empty() && (!entry || entry->empty()))
                    check.Report(file, storages.Index(k).ToString(),
                                 "the bonus word " + Quoted(word) + " has no definition in " +
                                     std::string(ContentReader::kTranslationFile));
            }
        }
    });
}

// Tests the texts of the translation table itself, whether or not a level uses the word: each
// definition alone, then their number per word.
void ContentRules::Definitions(ContentCheck& check) {
    const auto& table = check.content.dictEnglishTranslation;
    if (!table) return;
    const std::string_view file = ContentReader::kTranslationFile;
    // Reported in the file's order of words, whatever order the hash table keeps them in.
    std::vector<const std::string*> words;
    // Collects pointers to the table's own keys instead of copies. They stay valid because the
    // table is not changed while the rule runs.
    for (const auto& [word, entry] : table->dictWords) words.push_back(&word);
    // Compares the words behind the pointers; without this function the sort would follow memory
    // addresses, and the order of the findings could change from run to run.
    std::sort(words.begin(), words.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    const JsonPath root;
    for (const std::string* word : words) {
        // Dereferenced without a test because the word was just taken from the table's own keys.
        const EnglishTranslation::Entry& entry = *table->Find(*word);
        const JsonPath at = root.Key(*word);
        // Sums the texts under all headings of the word, so the limit applies to the word as a
        // whole: headings with 2 and 3 texts count as 5.
        std::size_t count = 0;
        for (const auto& [heading, texts] : entry) {
            count += texts.size();
            for (std::size_t k = 0; k < texts.size(); ++k) {
                std::string why = BadDefinition(texts[k]);
                const JsonPath under = at.Key(heading);
                if (!why.empty()) check.Report(file, under.Index(k).ToString(), why);
            }
        }
        if (static_cast<int>(count) > kMaxDefinitions)
            check.Report(file, at.ToString(),
                         Quoted(*word) + " has " + std::to_string(count) + " definitions; at most " +
                             std::to_string(kMaxDefinitions) + " are shown");
    }
}

void ContentRules::Tuning(ContentCheck& check) {
    const auto& cfg = check.content.pConfigurer;
    if (!cfg) return;
    const std::string_view file = ContentReader::kConfigurerFile;
    const JsonPath root;
    // Takes a double so that whole and fractional settings can share it; 0 passes. The name is
    // used only to build the path in the finding, so it has to be kept in step with the field
    // passed beside it.
    auto notNegative = [&](std::string_view name, double value) {
        if (value < 0)
            check.Report(file, root.Key(name).ToString(),
                         "must not be negative, got " + std::to_string(value));
    };
    // Stands apart from the settings below because 0 is refused here as well.
    if (cfg->nMaxMapNum < 1)
        check.Report(file, root.Key("nMaxMapNum").ToString(),
                     "the id of the last map is at least 1, got " + std::to_string(cfg->nMaxMapNum));
    notNegative("nOutputCoolingTime", cfg->nOutputCoolingTime);
    notNegative("nGiftExiTime", cfg->nGiftExiTime);
    notNegative("nPigCondition", cfg->nPigCondition);
    notNegative("nSignInCondition", cfg->nSignInCondition);
    notNegative("nGiftCondition", cfg->nGiftCondition);
    notNegative("nStoreCondition", cfg->nStoreCondition);
    notNegative("nThemeCondition", cfg->nThemeCondition);
    notNegative("nRateCondition", cfg->nRateCondition);
    notNegative("nDailyCondition", cfg->nDailyCondition);
    notNegative("nTurntableCondition", cfg->nTurntableCondition);
    notNegative("nTurntableAdCooolingTime", cfg->nTurntableAdCooolingTime);
    notNegative("nInterstitialCondition1", cfg->nInterstitialCondition1);
    notNegative("nInterstitialCondition2", cfg->nInterstitialCondition2);
    notNegative("nBannerCondition", cfg->nBannerCondition);
}

// Checks each product by itself and gathers facts about the whole list on the way: how often the
// special types occur, which identifiers are taken and whether anything is free. The tests after
// the loop need those totals.
void ContentRules::Stores(ContentCheck& check) {
    const auto& stores = check.content.ayStoreData;
    if (!stores) return;
    const std::string_view file = ContentReader::kStoresFile;
    const JsonPath root;

    // The gift pack and the piggy bank are looked up by type and bought by their fixed ids.
    struct Special {
        ProductType type;
        std::string_view sid;
        // Number of products of this type met so far; more than 1 is reported inside the loop, 0
        // after it.
        int count = 0;
    };
    Special specials[] = {{ProductType::Gift, "novice_bundle"}, {ProductType::Pig, "gold_pig"}};

    // Maps each identifier to the position of the first product that uses it. The keys are views
    // into the store data, which outlives this map.
    std::unordered_map<std::string_view, std::size_t> sids;
    bool anyFree = false;
    for (std::size_t k = 0; k < stores->size(); ++k) {
        const StoreData& product = (*stores)[k];
        const JsonPath at = root.Index(k);
        // Iterates by reference, because the counter has to be raised in the array itself and not
        // in a copy.
        for (auto& special : specials) {
            if (product.type != special.type) continue;
            if (++special.count > 1)
                check.Report(file, at.Key("type").ToString(),
                             "a second product of type " + std::string(EnumExtend::Name(special.type)) +
                                 "; there must be exactly one");
            // Applies to each product of the type, so a surplus one with a different identifier
            // gets two findings.
            if (product.sid != special.sid)
                check.Report(file, at.Key("sid").ToString(),
                             "the " + std::string(EnumExtend::Name(special.type)) + " product must be " +
                                 Quoted(special.sid) + ", got " + Quoted(product.sid));
        }
        // Kind 0 marks a free offer. It needs no product identifier, but it makes the payout test
        // at the end necessary.
        if (product.kind == 0) {
            anyFree = true;
        } else {
            if (product.sid.empty())
                check.Report(file, at.Key("sid").ToString(), "a paid product needs its product identifier");
            // Zero was handled above, so this accepts 1 to 5 and 100 or more for ordinary
            // products: -1, 6 and 99 are reported, 5 and 100 are not. The other types may have any
            // kind.
            if (product.type == ProductType::Ordinary &&
                (product.kind < 1 || (product.kind > 5 && product.kind < 100)))
                check.Report(file, at.Key("kind").ToString(),
                             std::to_string(product.kind) +
                                 " is neither a chest skin (1 to 5) nor a single reward panel (100 or more)");
        }
        // Products without an identifier stay out of the map; otherwise two free offers without
        // one would be reported as duplicates of each other.
        if (!product.sid.empty()) {
            // emplace keeps an existing entry, so a third product with the same identifier is also
            // traced back to the first one.
            auto [it, added] = sids.emplace(product.sid, k);
            if (!added)
                check.Report(file, at.Key("sid").ToString(),
                             Quoted(product.sid) + " is also the identifier of product " +
                                 root.Index(it->second).ToString());
        }
        for (const auto& [good, amount] : product.item) {
            const JsonPath items = at.Key("item");
            const JsonPath where = items.Key(good);
            bool known = false;
            // kGoodNames decides what is accepted, while the message below spells the names out by
            // hand; a new good has to be added to both.
            for (auto name : RewardString::kGoodNames) known |= name == good;
            if (!known)
                check.Report(file, where.ToString(),
                             Quoted(good) + " is not a good (Money, WordHint, BallHint, Theme)");
            else if (amount <= 0)
                check.Report(file, where.ToString(),
                             "the amount must be positive, got " + std::to_string(amount));
        }
    }
    // Can only be decided after the whole list was seen. An empty list gets one finding for each
    // special type.
    for (const auto& special : specials)
        if (special.count == 0)
            check.Report(file, "",
                         "no product of type " + std::string(EnumExtend::Name(special.type)) +
                             "; there must be exactly one (" + Quoted(special.sid) + ")");

    // Every free offer pays out the Money of the file's first product.
    if (anyFree) {
        // Null when the first product has no Money. anyFree is set only inside the loop, so a
        // product exists here; the test for an empty list keeps front() defined regardless.
        const int* money = stores->empty() ? nullptr : stores->front().item.Find("Money");
        if (!money || *money <= 0)
            check.Report(file, "/0/item", "free offers grant the first product's Money, but it grants none");
    }
}

void ContentRules::Themes(ContentCheck& check) {
    const auto& themes = check.content.ltThemes;
    if (!themes) return;
    const std::string_view file = ContentReader::kThemeFile;
    const JsonPath root;
    if (themes->empty()) check.Report(file, "", "there are no themes");
    for (std::size_t k = 0; k < themes->size(); ++k) {
        const ThemeData& theme = (*themes)[k];
        const JsonPath at = root.Index(k);
        // Theme numbers are positions counted from 1, so the theme at index 0 must carry 1.
        // CheckReward relies on this when it compares a theme number with the size of the list.
        if (theme.themeIndex != static_cast<int>(k) + 1)
            check.Report(file, at.Key("themeIndex").ToString(),
                         "the theme at position " + std::to_string(k) + " has number " +
                             std::to_string(k + 1) + ", got " + std::to_string(theme.themeIndex));
        if (theme.name.empty()) check.Report(file, at.Key("name").ToString(), "empty theme name");
        // A negative value is not compared with the previous theme as well. Equal values are
        // allowed: 10, 10, 20 passes, while in 10, 5 the 5 is reported.
        if (theme.complete < 0)
            check.Report(file, at.Key("complete").ToString(),
                         "must not be negative, got " + std::to_string(theme.complete));
        // The win dialog tracks the first theme whose level is ahead: they unlock in file order.
        else if (k > 0 && theme.complete < (*themes)[k - 1].complete)
            check.Report(file, at.Key("complete").ToString(),
                         std::to_string(theme.complete) + " is below the previous theme's " +
                             std::to_string((*themes)[k - 1].complete) + ": themes unlock in file order");
    }
}

void ContentRules::MapInfo(ContentCheck& check) {
    const auto& info = check.content.pMapInfo;
    if (!info) return;
    const JsonPath root;
    // The two lists are checked separately; the same level number may appear in both.
    CheckAscending(check, ContentReader::kMapInfoFile, info->chest, root.Key("chest"));
    CheckAscending(check, ContentReader::kMapInfoFile, info->reap, root.Key("reap"));
}

void ContentRules::SignIn(ContentCheck& check) {
    const auto& days = check.content.ltSignIn;
    if (!days) return;
    const std::string_view file = ContentReader::kSignInFile;
    const JsonPath root;
    // A wrong number of days does not end the rule: the days that are there still have their
    // rewards checked.
    if (static_cast<int>(days->size()) != kSignInDays)
        check.Report(file, "",
                     "the calendar has " + std::to_string(kSignInDays) + " days, found " +
                         std::to_string(days->size()));
    for (std::size_t k = 0; k < days->size(); ++k) {
        const JsonPath day = root.Index(k);
        CheckReward(check, file, (*days)[k].reward, day.Key("reward"), true);
    }
}

void ContentRules::Turntable(ContentCheck& check) {
    const auto& segments = check.content.ltTurntable;
    if (!segments) return;
    const std::string_view file = ContentReader::kTurntableFile;
    const JsonPath root;
    if (segments->empty()) check.Report(file, "", "the wheel has no segments");
    // Wider than the int weights, so that the sum of many large weights does not overflow.
    long long total = 0;
    for (std::size_t k = 0; k < segments->size(); ++k) {
        const TurntableData& segment = (*segments)[k];
        const JsonPath at = root.Index(k);
        // The last argument is false because a segment, unlike a sign-in day, may grant several
        // rewards at once.
        CheckReward(check, file, segment.reward, at.Key("reward"), false);
        // A negative weight is reported and kept out of the total, where it could cancel a
        // positive one: 5 and -5 leave 5, not 0.
        if (segment.weight < 0)
            check.Report(file, at.Key("weight").ToString(),
                         "must not be negative, got " + std::to_string(segment.weight));
        else
            total += segment.weight;
    }
    // An empty wheel also has a total of 0, but it was already reported above and is excluded
    // here.
    if (!segments->empty() && total == 0)
        check.Report(file, "", "every weight is 0: no segment can be drawn");
}

void ContentRules::Notifications(ContentCheck& check) {
    const JsonPath root;
    // Messages and reminders come from separate files, and either can be absent. The messages are
    // checked first and then serve to verify the groups of the reminders.
    const auto& messages = check.content.ltNotificationMessages;
    if (messages) {
        const std::string_view file = ContentReader::kNotificationMessageFile;
        for (std::size_t k = 0; k < messages->size(); ++k) {
            const NotificationMessageCfg& message = (*messages)[k];
            const JsonPath at = root.Index(k);
            if (message.titleLang.empty())
                check.Report(file, at.Key("titleLang").ToString(), "empty language id");
            if (message.messageLang.empty())
                check.Report(file, at.Key("messageLang").ToString(), "empty language id");
        }
    }
    const auto& reminders = check.content.ltNotifications;
    if (!reminders) return;
    const std::string_view file = ContentReader::kNotificationFile;
    // Maps each id to the first reminder that uses it, so that a duplicate can name its
    // counterpart.
    std::unordered_map<int, std::size_t> ids;
    for (std::size_t k = 0; k < reminders->size(); ++k) {
        const NotificationCfg& reminder = (*reminders)[k];
        const JsonPath at = root.Index(k);
        auto [it, added] = ids.emplace(reminder.id, k);
        if (!added)
            check.Report(file, at.Key("id").ToString(),
                         std::to_string(reminder.id) + " is also the id of reminder " +
                             root.Index(it->second).ToString());
        // The meaning of startTime depends on the kind of reminder. For a repeating one it is an
        // hour of the day, so 24 is refused; for a single one without a date it is a delay, so 24
        // is fine and only negative values are reported. With a date it is not tested.
        if (reminder.isRepeat && (reminder.startTime < 0 || reminder.startTime > 23))
            check.Report(file, at.Key("startTime").ToString(),
                         "a daily reminder's hour is 0 to 23, got " + std::to_string(reminder.startTime));
        else if (!reminder.isRepeat && !reminder.date && reminder.startTime < 0)
            check.Report(file, at.Key("startTime").ToString(),
                         "a delay in hours must not be negative, got " + std::to_string(reminder.startTime));
        // Skipped when the messages were not loaded, since every group would then look empty. A
        // loaded but empty list does report each reminder.
        if (messages) {
            bool any = false;
            for (const auto& message : *messages) any |= message.groupId == reminder.groupId;
            if (!any)
                check.Report(file, at.Key("groupId").ToString(),
                             "group " + std::to_string(reminder.groupId) + " has no message in " +
                                 std::string(ContentReader::kNotificationMessageFile) +
                                 ", so the reminder is never scheduled");
        }
    }
}

// Turns a failed load of the language table into a finding; a successful load reports nothing.
void ContentRules::LanguageTable(ContentCheck& check) {
    std::string error;
    if (Lang::LoadTable(&error)) return;
    // The message already names the file; keep the rest whole as the reason.
    const std::string prefix = Lang::PATH + ": ";
    // The finding carries the file on its own, so leaving the prefix in would name it twice. A
    // message without the prefix is kept unchanged.
    if (error.starts_with(prefix)) error.erase(0, prefix.size());
    check.Report(ContentError{ContentError::Kind::BadContent, Lang::PATH, "", std::move(error)});
}
