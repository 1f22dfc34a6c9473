/*
 * Builds levels one after another by random choice and test: pick a theme, pick words that do not
 * clash, cut them into balls, and keep the level only if LevelSolver finds no dead end. Build
 * repeats TryLevel and loosens the rarity limit when tries keep failing. The last use of each word
 * and the latest two themes live in the object and change only when a level succeeds, so each
 * level depends on those before it. One more or one fewer random draw changes everything built
 * after it.
 */
#include "tools/contentgen/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/LevelSolver.h"
#include "tools/contentgen/BallSplitter.h"

namespace contentgen {

std::size_t GeneratedLevel::BallCount() const {
    std::size_t n = 0;
    for (const auto& word : balls) n += word.size();
    return n;
}

LevelBuilder::LevelBuilder(const Lexicon& lexicon, const BonusFinder& bonus)
    : lexicon_(lexicon), bonus_(bonus), themes_(lexicon.Themes()) {
    for (const std::string& theme : themes_) targets_[theme] = lexicon.TargetsOf(theme);
}

std::string LevelBuilder::Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// True when one word contains the other ("art", "cart") or both share their first four letters
// ("played", "player"). Equal words clash too, which keeps a level from using a word twice.
bool LevelBuilder::Clashes(const std::string& a, const std::string& b) {
    if (a.find(b) != std::string::npos || b.find(a) != std::string::npos) return true;
    return a.size() >= 4 && b.size() >= 4 && a.compare(0, 4, b, 0, 4) == 0;
}

bool LevelBuilder::Splittable(const std::string& upperWord) {
    if (upperWord.size() <= BallSplitter::kMaxBalls) return true;
    // A private generator, so that this test does not advance the one the levels are drawn from.
    Rng probe(0);
    return !BallSplitter::NaturalSplit(upperWord, BallSplitter::kMaxBalls, probe).empty();
}

std::vector<const Word*> LevelBuilder::Eligible(const std::string& theme, const LevelShape& shape, int index,
                                                bool fresh) const {
    std::vector<const Word*> out;
    for (const Word* word : targets_.at(theme)) {
        if (word->text.size() < shape.minLetters || word->text.size() > shape.maxLetters) continue;
        // A word without a rank counts as kUnrankedRank, not as the most frequent one.
        if ((word->rank > 0 ? word->rank : kUnrankedRank) > shape.maxRank) continue;
        if (!Splittable(Upper(word->text))) continue;
        auto last = lastUse_.find(word->text);
        // With `fresh`, one earlier use rules a word out; without it, a word last used in level 10
        // is back from level 10 + kRestLevels on.
        if (last != lastUse_.end() && (fresh || index - last->second < kRestLevels)) continue;
        out.push_back(word);
    }
    return out;
}

std::optional<GeneratedLevel> LevelBuilder::TryLevel(int index, const LevelShape& shape, Rng& rng) {
    const int wordCount = rng.Between(shape.minWords, shape.maxWords);

    // Themes that can fill the level twice over with unused words, or failing that with rested
    // ones, or failing that just once with rested ones.
    std::vector<std::string> choices;
    bool fresh = true;
    // For a level of three words, a theme needs six unused words, then six rested ones, then three
    // rested ones. `fresh` keeps the value of the pass that succeeded, and the pool below is built
    // with it.
    for (int pass = 0; pass < 3 && choices.empty(); ++pass) {
        fresh = pass == 0;
        const int need = pass < 2 ? wordCount * 2 : wordCount;
        for (const std::string& theme : themes_) {
            if (std::find(recentThemes_.begin(), recentThemes_.end(), theme) != recentThemes_.end()) continue;
            // For a one-word opening level the first theme qualifies even with too few words,
            // since kFirstWord normally replaces its pool.
            if (static_cast<int>(Eligible(theme, shape, index, fresh).size()) >= need ||
                (index == 0 && shape.maxWords == 1 && theme == kFirstTheme))
                choices.push_back(theme);
        }
    }
    if (choices.empty()) return std::nullopt;
    std::string theme = choices[static_cast<std::size_t>(rng.Below(choices.size()))];
    // The very first level greets the player with a friendly theme.
    if (index == 0 && std::find(choices.begin(), choices.end(), kFirstTheme) != choices.end())
        theme = kFirstTheme;
    std::vector<const Word*> pool = Eligible(theme, shape, index, fresh);
    if (index == 0 && shape.maxWords == 1 && theme == kFirstTheme) {
        const Word* first = lexicon_.Find(kFirstWord);
        if (first && first->target) pool = {first};
    }

    GeneratedLevel level;
    level.title = theme;
    std::vector<std::string> chosen;
    for (int slot = 0; slot < wordCount; ++slot) {
        // A length first, so that long words (the most numerous) do not crowd out short ones.
        const int aim = static_cast<int>(std::lround(shape.meanLetters)) + rng.Between(-1, 1);
        // A mean of 3.5 rounds to 4, so the aim is 3, 4 or 5; with at most four letters allowed,
        // the 5 becomes 4.
        const std::size_t want = static_cast<std::size_t>(
            std::clamp(aim, static_cast<int>(shape.minLetters), static_cast<int>(shape.maxLetters)));
        std::vector<const Word*> fits;
        // Widens the search around the wanted length until something fits: for 4, first 4, then 3
        // and 5, then 2 and 6. Adding on either side avoids an unsigned subtraction below zero.
        for (std::size_t spread = 0; fits.empty() && spread <= shape.maxLetters; ++spread) {
            for (const Word* word : pool) {
                const std::size_t n = word->text.size();
                if (n + spread != want && n != want + spread) continue;
                bool clash = std::any_of(chosen.begin(), chosen.end(), [&](const std::string& other) {
                    return Clashes(other, word->text);
                });
                if (!clash) fits.push_back(word);
            }
        }
        if (fits.empty()) return std::nullopt;
        chosen.push_back(fits[static_cast<std::size_t>(rng.Below(fits.size()))]->text);
    }

    // Cut every word, and cut again until no order of finds can get the level stuck.
    bool sound = false;
    for (int attempt = 0; attempt < kSplitTries && !sound; ++attempt) {
        std::vector<std::vector<std::string>> cuts;
        std::size_t ballCount = 0;
        for (const std::string& word : chosen) {
            const std::string upper = Upper(word);
            // One letter a ball as far as the limit allows. A short word may get one ball fewer,
            // so a four-letter word takes three balls, one of them with two letters.
            std::size_t parts = std::min(upper.size(), BallSplitter::kMaxBalls);
            if (shape.multiLetter && upper.size() >= 3 && upper.size() <= BallSplitter::kMaxBalls &&
                static_cast<int>(rng.Below(100)) < shape.mergePercent)
                --parts;
            std::vector<std::string> balls = BallSplitter::NaturalSplit(upper, parts, rng);
            // The smaller number of balls may allow no natural cut, so fall back to the full
            // number.
            if (balls.empty())
                balls =
                    BallSplitter::NaturalSplit(upper, std::min(upper.size(), BallSplitter::kMaxBalls), rng);
            if (balls.empty()) return std::nullopt;
            ballCount += balls.size();
            cuts.push_back(std::move(balls));
        }
        // Too few balls ends this try altogether, and Build starts again with a new choice of
        // words.
        if (ballCount < shape.minBalls) return std::nullopt;
        level.words.clear();
        level.balls.clear();
        LevelData data;
        // A ball's size depends on the ball count of the whole level, so this second loop can run
        // only after every word is cut.
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            level.words.push_back(Upper(chosen[i]));
            std::vector<Ball>& balls = level.balls.emplace_back();
            std::vector<LetterData> letters;
            for (const std::string& text : cuts[i]) {
                balls.push_back({text, BallSplitter::Size(text.size(), ballCount)});
                letters.push_back({text, balls.back().size});
            }
            data.words.push_back(level.words.back());
            data.details.Set(level.words.back(), std::move(letters));
        }
        // A challenge pool level (it asks for a least ball count) is won by removing that many.
        sound = shape.minBalls > 0
                    ? !LevelSolver::ChallengeDeadEnd(data, static_cast<int>(shape.minBalls)).has_value()
                    : !LevelSolver::NormalDeadEnd(data).has_value();
    }
    if (!sound) return std::nullopt;

    std::vector<std::string> allBalls;
    for (const auto& balls : level.balls)
        for (const Ball& ball : balls) allBalls.push_back(ball.cr);
    level.storages = bonus_.Find(allBalls, level.words, SIZE_MAX);
    // Recorded only now, so that a failed try does not use up its words or its theme.
    for (const std::string& word : chosen) lastUse_[word] = index;
    recentThemes_.push_back(theme);
    if (recentThemes_.size() > 2) recentThemes_.erase(recentThemes_.begin());
    return level;
}

std::vector<GeneratedLevel> LevelBuilder::Build(int count, const std::function<LevelShape(int)>& shapeOf,
                                                Rng& rng) {
    std::vector<GeneratedLevel> levels;
    for (int i = 0; i < count; ++i) {
        LevelShape shape = shapeOf(i);
        std::optional<GeneratedLevel> level;
        for (int attempt = 0; attempt < kLevelTries && !level; ++attempt) {
            level = TryLevel(i, shape, rng);
            // A pack run dry: allow rarer words step by step rather than fail.
            if (!level && attempt % 10 == 9) shape.maxRank = shape.maxRank * 5 / 4;
        }
        if (!level) break;  // the caller reports a short run
        levels.push_back(std::move(*level));
    }
    return levels;
}

}  // namespace contentgen
