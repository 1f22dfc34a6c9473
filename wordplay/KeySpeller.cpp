#include "wordplay/KeySpeller.h"

#include <algorithm>
#include <tuple>

namespace {

bool Contains(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether `count` selected balls spelling `spelled` (not a target) stay on the board.
bool Kept(const KeySpeller::Board& board, int count) {
    return count < board.maxMissBalls && count < static_cast<int>(board.balls.size());
}

// Balls with the same text are interchangeable here: only the first unused one is tried.
bool HasTwinBefore(const KeySpeller::Board& board, const std::vector<char>& used, size_t i) {
    for (size_t j = 0; j < i; ++j)
        if (!used[j] && board.balls[j] == board.balls[i]) return true;
    return false;
}

// Calls `done` with the balls in use for every way unused balls can add `rest` to a kept
// selection of `count` balls spelling `spelled`, taking only steps the board keeps, so that
// the whole spells a target; stops when `done` returns true, and returns whether it did.
template <class Done>
bool ForEachEnding(const KeySpeller::Board& board, std::vector<char>& used, int count, std::string& spelled,
                   std::string_view rest, const Done& done) {
    if (rest.empty()) return Contains(board.targets, spelled) && done(used);
    // A selection on the way that spells another target, or that the board drops, ends here.
    if (count > 0 && (Contains(board.targets, spelled) || !Kept(board, count))) return false;
    for (size_t i = 0; i < board.balls.size(); ++i) {
        const std::string& text = board.balls[i];
        if (used[i] || text.empty() || !rest.starts_with(text) || HasTwinBefore(board, used, i)) continue;
        used[i] = 1;
        const size_t mark = spelled.size();
        spelled += text;
        const bool stop = ForEachEnding(board, used, count + 1, spelled, rest.substr(text.size()), done);
        spelled.resize(mark);
        used[i] = 0;
        if (stop) return true;
    }
    return false;
}

// Whether the unused balls can spell every target of `words` from index `from` on, each with
// balls of its own: the level can still be won.
bool AllSpellable(const KeySpeller::Board& board, std::vector<char>& used,
                  const std::vector<std::string>& words, size_t from) {
    if (from == words.size()) return true;
    std::string spelled;
    return ForEachEnding(board, used, 0, spelled, words[from], [&](std::vector<char>& inUse) {
        return AllSpellable(board, inUse, words, from + 1);
    });
}

// Whether, once `word` is spelled with `inUse`, the other targets can all still be spelled.
bool LeavesTheRest(const KeySpeller::Board& board, std::vector<char>& inUse, const std::string& word) {
    std::vector<std::string> others = board.targets;
    if (auto it = std::find(others.begin(), others.end(), word); it != others.end()) others.erase(it);
    return AllSpellable(board, inUse, others, 0);
}

// Whether `plan` can grow into a target word longer than `typed` (with `safe`: in a way that
// leaves every other target spellable).
bool Grows(const KeySpeller::Board& board, const KeySpeller::Plan& plan, std::string_view typed, bool safe) {
    std::vector<char> used(board.balls.size(), 0);
    for (int b : plan.balls) used[static_cast<size_t>(b)] = 1;
    const std::string spelled = KeySpeller::Spell(board, plan.balls);
    if (!plan.balls.empty() && !Kept(board, static_cast<int>(plan.balls.size()))) return false;
    for (const std::string& word : board.targets) {
        if (word.size() <= typed.size() || !std::string_view(word).starts_with(typed)) continue;
        // The selection so far is checked already; the next ball must cover the pending letters.
        std::string_view rest = std::string_view(word).substr(spelled.size());
        for (size_t i = 0; i < board.balls.size(); ++i) {
            const std::string& text = board.balls[i];
            if (used[i] || text.empty() || !rest.starts_with(text)) continue;
            // A ball of just the pending letters is another plan's spelling, not this one's.
            if (!plan.pending.empty() && text.size() <= plan.pending.size()) continue;
            used[i] = 1;
            std::string path = spelled + text;
            const bool ok = ForEachEnding(
                board, used, static_cast<int>(plan.balls.size()) + 1, path, rest.substr(text.size()),
                [&](std::vector<char>& inUse) { return !safe || LeavesTheRest(board, inUse, word); });
            used[i] = 0;
            if (ok) return true;
        }
    }
    return false;
}

// Ball `i` stands for every unused ball with the same text; the one already selected at this
// place is taken first, then one not selected, so a choice moves as few balls as it can.
bool IsRepresentative(const KeySpeller::Board& board, const std::vector<char>& used, size_t depth, size_t i) {
    const std::string& text = board.balls[i];
    auto selectedHere = [&](size_t j) {
        return depth < board.selection.size() && board.selection[depth] == static_cast<int>(j);
    };
    auto selected = [&](size_t j) {
        return std::find(board.selection.begin(), board.selection.end(), static_cast<int>(j)) !=
               board.selection.end();
    };
    auto rank = [&](size_t j) { return selectedHere(j) ? 0 : (selected(j) ? 2 : 1); };
    for (size_t j = 0; j < board.balls.size(); ++j) {
        if (j == i || used[j] || board.balls[j] != text) continue;
        if (std::make_pair(rank(j), j) < std::make_pair(rank(i), i)) return false;
    }
    return true;
}

void Collect(const KeySpeller::Board& board, std::string_view typed, size_t pos, std::vector<char>& used,
             std::vector<int>& balls, std::vector<KeySpeller::Plan>& out) {
    std::string_view rest = typed.substr(pos);
    if (rest.empty()) {
        out.push_back({balls, "", KeySpeller::Kind::Free});
        return;
    }
    // Letters that begin a longer ball wait for the keys that fill it.
    for (size_t i = 0; i < board.balls.size(); ++i) {
        const std::string& text = board.balls[i];
        if (!used[i] && text.size() > rest.size() && std::string_view(text).starts_with(rest)) {
            out.push_back({balls, std::string(rest), KeySpeller::Kind::Free});
            break;
        }
    }
    for (size_t i = 0; i < board.balls.size(); ++i) {
        const std::string& text = board.balls[i];
        if (used[i] || text.empty() || !rest.starts_with(text)) continue;
        if (!IsRepresentative(board, used, balls.size(), i)) continue;
        used[i] = 1;
        balls.push_back(static_cast<int>(i));
        const size_t next = pos + text.size();
        const std::string_view spelled = typed.substr(0, next);
        // A target on the way would be taken at that ball, and a dropped selection ends
        // there: such a selection only counts as the whole of what was typed.
        const bool stops = Contains(board.targets, spelled) || !Kept(board, static_cast<int>(balls.size()));
        if (!stops || next == typed.size()) Collect(board, typed, next, used, balls, out);
        balls.pop_back();
        used[i] = 0;
    }
}

}  // namespace

std::string KeySpeller::Spell(const Board& board, const std::vector<int>& balls) {
    std::string text;
    for (int b : balls)
        if (b >= 0 && static_cast<size_t>(b) < board.balls.size())
            text += board.balls[static_cast<size_t>(b)];
    return text;
}

std::vector<KeySpeller::Plan> KeySpeller::Plans(const Board& board, std::string_view typed) {
    std::vector<Plan> plans;
    if (typed.empty()) return plans;
    std::vector<char> used(board.balls.size(), 0);
    std::vector<int> balls;
    Collect(board, typed, 0, used, balls, plans);
    for (Plan& plan : plans) {
        if (plan.pending.empty() && Contains(board.targets, typed)) {
            plan.kind = Kind::Completes;
            std::vector<char> used(board.balls.size(), 0);
            for (int b : plan.balls) used[static_cast<size_t>(b)] = 1;
            plan.safe = LeavesTheRest(board, used, std::string(typed));
        } else if (Grows(board, plan, typed, true)) {
            plan.kind = Kind::Grows;
        } else if (Grows(board, plan, typed, false)) {
            plan.kind = Kind::Grows;
            plan.safe = false;
        }
    }
    return plans;
}

std::optional<KeySpeller::Plan> KeySpeller::Best(const Board& board, std::vector<Plan>& plans) {
    if (plans.empty()) return std::nullopt;
    auto kept = [&board](const Plan& p) {
        size_t n = 0;
        while (n < p.balls.size() && n < board.selection.size() && p.balls[n] == board.selection[n]) ++n;
        return n;
    };
    // One on the way to a word first; of those, one that keeps the level winnable, then the
    // kind (growing, completing); then letters on balls rather than pending, a
    // selection the board keeps, fewer balls (a "TH" ball over "T" and "H"), the most of the
    // current selection, and the lowest ball numbers, so the choice is stable.
    auto key = [&](const Plan& p) {
        const bool dropped = p.kind == Kind::Free && !Kept(board, static_cast<int>(p.balls.size()));
        return std::make_tuple(p.kind == Kind::Free, !p.safe, static_cast<int>(p.kind), !p.pending.empty(),
                               dropped, p.balls.size(), -static_cast<long>(kept(p)), p.balls);
    };
    auto best = std::min_element(plans.begin(), plans.end(),
                                 [&](const Plan& a, const Plan& b) { return key(a) < key(b); });
    return *best;
}

std::optional<KeySpeller::Plan> KeySpeller::Choose(const Board& board, std::string_view typed) {
    std::vector<Plan> plans = Plans(board, typed);
    return Best(board, plans);
}

std::optional<KeySpeller::Plan> KeySpeller::Commit(const Board& board, std::string_view typed) {
    std::vector<Plan> plans = Plans(board, typed);
    std::erase_if(plans, [](const Plan& p) { return !p.pending.empty(); });
    // Enter finishes what was typed: a spelling that completes a word, else any.
    for (Plan& p : plans)
        if (p.kind == Kind::Grows) p.kind = Kind::Free;
    return Best(board, plans);
}
