#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

// Finds the bonus words of a level: words of the pool, of at least kMinLetters letters, that
// the player can spell by tapping at most kMaxBalls different balls of the level in some order.
class BonusFinder {
public:
    static constexpr std::size_t kMaxBalls = 4;
    static constexpr std::size_t kMinLetters = 3;

    // `scores`: the candidate words (in the case the balls use) and their commonness.
    explicit BonusFinder(const std::map<std::string, int, std::less<>>& scores);

    // The spellable words that are not in `exclude`, most common first (ties alphabetical), at
    // most `cap` of them.
    std::vector<std::string> Find(const std::vector<std::string>& balls,
                                  const std::vector<std::string>& exclude, std::size_t cap) const;
    // Whether `word` can be spelled from at most kMaxBalls different balls.
    static bool Spellable(std::string_view word, const std::vector<std::string>& balls);

private:
    struct Node {
        std::map<char, std::size_t> next;
        int score = -1;  // -1: no word ends here
    };
    void Walk(std::size_t node, const std::vector<std::string>& balls, std::vector<bool>& used,
              std::size_t depth, std::string& spelled, std::map<std::string, int>& found) const;

    std::vector<Node> nodes_;
};

}  // namespace contentgen
