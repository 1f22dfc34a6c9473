#include "tools/contentgen/BallSplitter.h"

#include <algorithm>
#include <cctype>

#include "config/ContentRules.h"

namespace contentgen {

namespace {

void Compose(std::size_t left, std::size_t parts, std::vector<std::size_t>& current,
             std::vector<std::vector<std::size_t>>& out) {
    if (parts == 0) {
        if (left == 0) out.push_back(current);
        return;
    }
    for (std::size_t n = 1; n <= BallSplitter::kMaxLettersPerBall && n <= left; ++n) {
        current.push_back(n);
        Compose(left - n, parts - 1, current, out);
        current.pop_back();
    }
}

bool Vowel(char c) {
    return std::string_view("AEIOUYaeiouy").find(c) != std::string_view::npos;
}

constexpr int kRefused = -1000;

// How natural the cut reads; kRefused when the checker refuses it.
int CutScore(std::string_view word, const std::vector<std::size_t>& cut) {
    // Natural boundaries count double; each three-letter ball (hard to read, big on the board)
    // costs one, and a cut inside a vowel team, NG or GH three.
    int score = 0;
    std::size_t at = 0;
    for (std::size_t j = 0; j < cut.size(); ++j) {
        const std::string_view piece = word.substr(at, cut[j]);
        const bool longHere = cut[j] > 1 || (j > 0 && cut[j - 1] > 1);
        if (j > 0 && longHere) {
            if (!ContentRules::BadCut(word, at).empty()) return kRefused;
            const bool before = Vowel(word[at - 1]), after = Vowel(word[at]);
            const bool onset = at + 1 < word.size() && Vowel(word[at + 1]);
            if ((before && !after && onset) || (!before && !after)) score += 2;
            // A vowel team (OU, EA, AI...), NG or GH reads as one: cutting it reads badly.
            const char pair[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(word[at - 1]))),
                                  static_cast<char>(std::toupper(static_cast<unsigned char>(word[at]))), 0};
            const std::string_view joined(pair);
            if ((before && after) || joined == "NG" || joined == "GH") score -= 3;
        }
        const bool middle = j > 0 && j + 1 < cut.size();
        const bool hasVowel = std::any_of(piece.begin(), piece.end(), Vowel);
        if (middle && piece.size() > 1 && !hasVowel) return kRefused;
        if (piece.size() == 3) --score;
        at += cut[j];
    }
    return score;
}

}  // namespace

std::vector<std::vector<std::size_t>> BallSplitter::CutsInto(std::size_t letters, std::size_t balls) {
    std::vector<std::vector<std::size_t>> out;
    std::vector<std::size_t> current;
    if (letters > 0 && balls > 0) Compose(letters, balls, current, out);
    return out;
}

std::vector<std::string> BallSplitter::NaturalSplit(std::string_view word, std::size_t balls, Rng& rng) {
    std::vector<std::vector<std::size_t>> best;
    int bestScore = kRefused;
    for (auto& cut : CutsInto(word.size(), balls)) {
        const int score = CutScore(word, cut);
        if (score == kRefused || score < bestScore) continue;
        if (score > bestScore) best.clear();
        bestScore = score;
        best.push_back(std::move(cut));
    }
    std::vector<std::string> out;
    if (best.empty()) return out;
    const auto& cut = best[static_cast<std::size_t>(rng.Below(best.size()))];
    std::size_t at = 0;
    for (std::size_t n : cut) {
        out.emplace_back(word.substr(at, n));
        at += n;
    }
    return out;
}

std::vector<std::vector<std::size_t>> BallSplitter::Cuts(std::size_t letters) {
    std::vector<std::vector<std::size_t>> out;
    if (letters == 0) return out;
    // One letter a ball while that fits in four balls; otherwise exactly four balls.
    const std::size_t parts = letters <= kMaxBalls ? letters : kMaxBalls;
    std::vector<std::size_t> current;
    Compose(letters, parts, current, out);
    return out;
}

std::vector<std::string> BallSplitter::Split(std::string_view word, Rng& rng) {
    std::vector<std::vector<std::size_t>> cuts = Cuts(word.size());
    std::vector<std::string> balls;
    if (cuts.empty()) return balls;  // empty, or too long for four balls
    const std::vector<std::size_t>& cut = cuts[static_cast<std::size_t>(rng.Below(cuts.size()))];
    std::size_t at = 0;
    for (std::size_t n : cut) {
        balls.emplace_back(word.substr(at, n));
        at += n;
    }
    return balls;
}

int BallSplitter::Size(std::size_t letters, std::size_t ballCount) {
    int base = 98;
    if (ballCount <= 4)
        base = 150;
    else if (ballCount <= 8)
        base = 140;
    else if (ballCount <= 12)
        base = 128;
    else if (ballCount <= 16)
        base = 118;
    else if (ballCount <= 20)
        base = 110;
    else if (ballCount <= 24)
        base = 104;
    // Room for the longer texts of two- and three-letter balls.
    const int extra = letters > 1 ? 6 * static_cast<int>(letters - 1) : 0;
    return base + extra;
}

}  // namespace contentgen
