#include "app/BoardSpelling.h"

#include <functional>

#include "wordplay/ItemBall.h"

std::vector<ItemBall*> BoardSpelling::Of(const std::string& word, const std::vector<ItemBall*>& balls) {
    std::vector<ItemBall*> chosen;
    std::vector<bool> used(balls.size(), false);
    std::function<bool(size_t)> spell = [&](size_t at) {
        if (at == word.size()) return true;
        for (size_t i = 0; i < balls.size(); ++i) {
            const std::string& text = balls[i]->Letter();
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
