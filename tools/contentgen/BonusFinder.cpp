/*
 * Builds a letter trie from the scored words and walks it with a level's balls to see what they
 * can spell. The trie is one vector whose nodes refer to each other by index, with the root at 0.
 * The search tries the unused balls in turn and drops a branch once its letters leave the trie;
 * the hits are then ranked. The check of a single word compares letters directly and needs no
 * trie.
 */
#include "tools/contentgen/BonusFinder.h"

#include <algorithm>
#include <utility>

namespace contentgen {

BonusFinder::BonusFinder(const std::map<std::string, int, std::less<>>& scores) {
    nodes_.emplace_back();
    for (const auto& [word, score] : scores) {
        if (word.size() < kMinLetters) continue;
        std::size_t node = 0;
        for (char c : word) {
            auto it = nodes_[node].next.find(c);
            if (it == nodes_[node].next.end()) {
                // Append before looking nodes_[node] up again: growing the vector may move its
                // nodes, so the old iterator is replaced by the one emplace returns.
                nodes_.emplace_back();
                it = nodes_[node].next.emplace(c, nodes_.size() - 1).first;
            }
            node = it->second;
        }
        nodes_[node].score = score;
    }
}

void BonusFinder::Walk(std::size_t node, const std::vector<std::string>& balls, std::vector<bool>& used,
                       std::size_t depth, std::string& spelled, std::map<std::string, int>& found) const {
    // A negative score marks a node where no word ends, so the constructor's scores must be 0 or
    // more. Different balls can spell the same word; the map keeps it once.
    if (nodes_[node].score >= 0) found.emplace(spelled, nodes_[node].score);
    if (depth == kMaxBalls) return;
    for (std::size_t b = 0; b < balls.size(); ++b) {
        if (used[b] || balls[b].empty()) continue;
        // Follow the ball's letters down the trie; a miss ends this branch.
        std::size_t at = node;
        bool ok = true;
        for (char c : balls[b]) {
            auto it = nodes_[at].next.find(c);
            if (it == nodes_[at].next.end()) {
                ok = false;
                break;
            }
            at = it->second;
        }
        if (!ok) continue;
        used[b] = true;
        spelled += balls[b];
        Walk(at, balls, used, depth + 1, spelled, found);
        // Letters and flag are restored before the next ball is tried, since all branches share
        // them.
        spelled.resize(spelled.size() - balls[b].size());
        used[b] = false;
    }
}

std::vector<std::string> BonusFinder::Find(const std::vector<std::string>& balls,
                                           const std::vector<std::string>& exclude, std::size_t cap) const {
    std::map<std::string, int> found;
    std::vector<bool> used(balls.size(), false);
    std::string spelled;
    Walk(0, balls, used, 0, spelled, found);
    std::vector<std::pair<std::string, int>> ranked;
    for (auto& [word, score] : found)
        if (std::find(exclude.begin(), exclude.end(), word) == exclude.end())
            ranked.emplace_back(word, score);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ranked.size() && i < cap; ++i) out.push_back(ranked[i].first);
    return out;
}

bool BonusFinder::Spellable(std::string_view word, const std::vector<std::string>& balls) {
    std::vector<bool> used(balls.size(), false);
    // Depth-first over the balls that continue the word.
    auto go = [&](auto&& self, std::size_t at, std::size_t depth) -> bool {
        if (at == word.size()) return depth > 0;
        if (depth == kMaxBalls) return false;
        for (std::size_t b = 0; b < balls.size(); ++b) {
            // Near the end of the word substr returns fewer letters, so a ball ATE does not match
            // when just AT is left.
            if (used[b] || balls[b].empty() || word.substr(at, balls[b].size()) != balls[b]) continue;
            used[b] = true;
            bool ok = self(self, at + balls[b].size(), depth + 1);
            used[b] = false;
            if (ok) return true;
        }
        return false;
    };
    return go(go, 0, 0);
}

}  // namespace contentgen
