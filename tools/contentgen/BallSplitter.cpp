#include "tools/contentgen/BallSplitter.h"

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

}  // namespace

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
