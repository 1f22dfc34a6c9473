/*
 * Spells a word by depth-first search with backtracking, trying balls in the order given, so the
 * first full match wins.
 */
#include "app/BoardSpelling.h"

#include <functional>

std::vector<const BoardSpelling::Ball*> BoardSpelling::Of(const std::string& word,
                                                          const std::vector<const Ball*>& balls) {
    std::vector<const Ball*> chosen;
    std::vector<bool> used(balls.size(), false);
    std::function<bool(size_t)> spell = [&](size_t at) {
        if (at == word.size()) return true;
        for (size_t i = 0; i < balls.size(); ++i) {
            const std::string& text = balls[i]->letter;
            // A ball's text can span several characters: for "THE", a ball "TH" matches at 0 and
            // the search goes on at 2.
            if (used[i] || text.empty() || word.compare(at, text.size(), text) != 0) continue;
            used[i] = true;
            chosen.push_back(balls[i]);
            if (spell(at + text.size())) return true;
            chosen.pop_back();
            used[i] = false;
        }
        return false;
    };
    if (!spell(0)) chosen.clear();
    return chosen;
}
