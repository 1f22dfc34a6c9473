/*
 * Searches depth first for a sequence of correct finds that leaves the player stuck, and returns
 * it as a DeadEnd. Search prepares a level once: ball texts become ids, each target's spellings
 * are listed and the key layout for seen states is chosen. NormalStuck and ChallengeStuck then
 * recurse over ball counts and a mask of unfound targets, changing the counts in place and undoing
 * each step. ChallengeDeadEnd repeats this for each order of the words and has to forget the seen
 * states between deals, since they hold for one order.
 */
#include "config/LevelSolver.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>

namespace {

// One way to spell a target: ball text ids in tap order, and the other targets that the
// selection would spell (and so take) on the way.
struct Spelling {
    // Ids index the text list and the count vectors of Search, so a repeated ball text appears
    // here as a repeated id.
    std::vector<int> pieces;
    // Bit u stands for target u. The spelling can be played once none of these bits is left in the
    // mask of unfound targets.
    std::uint64_t blockers = 0;
};

// The states seen in one search, as 64-bit keys: open addressing in one flat array, emptied in
// constant time by moving to the next generation (a challenge level runs one search per deal).
class SeenKeys {
public:
    // False when the key was there already.
    bool Insert(std::uint64_t key) {
        // Keeps the table at most half full, so the probe below meets a free slot and ends. The
        // 33rd key turns 64 slots into 128; sizes stay powers of two, which lets `mask` replace a
        // modulo.
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            // A slot from another generation counts as free and is overwritten, which is how Clear
            // can leave the array as it is.
            if (slot.generation != generation_) {
                slot = {key, generation_};
                ++count_;
                return true;
            }
            if (slot.key == key) return false;
        }
    }
    void Clear() {
        ++generation_;
        count_ = 0;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
    };
    // The caller keeps just the low bits of the result, so the high bits, where the target mask
    // sits, have to be folded down first.
    static std::size_t Mix(std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return static_cast<std::size_t>(x ^ (x >> 31));
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        // Saved before the generation moves on, to tell the current keys in the old array from
        // leftovers of earlier searches. Reinserting cannot grow the table again, because it has
        // just doubled.
        const std::uint32_t live = generation_;
        ++generation_;  // every new slot (generation 0 or older) reads as empty
        // Generation 0 marks a slot that was never written, so the counter skips it when it wraps.
        if (generation_ == 0) generation_ = 1;
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.generation == live) Insert(slot.key);
    }

    std::vector<Slot> slots_;
    std::uint32_t generation_ = 1;
    std::size_t count_ = 0;
};

// The search over one level. Ball texts become ids; a state is the count of balls left of each
// text plus the mask of targets not yet found (plus, for a challenge, the number of drops made).
class Search {
public:
    // Balls with an empty text get no id: in Spell they would match at any position without moving
    // on.
    explicit Search(const LevelData& level) {
        std::map<std::string, int> ids;
        for (const auto& [word, letters] : level.details)
            for (const auto& letter : letters)
                if (!letter.cr.empty()) ids.emplace(letter.cr, 0);
        // The map is sorted by text, so ids follow that order, and an id is also the position in
        // `texts_`, `total_` and `radix_`.
        for (auto& [text, id] : ids) {
            id = static_cast<int>(texts_.size());
            texts_.push_back(text);
        }
        ids_ = std::move(ids);
        total_.assign(texts_.size(), 0);
        for (const auto& [word, letters] : level.details)
            for (const auto& letter : letters)
                if (!letter.cr.empty()) ++total_[static_cast<std::size_t>(ids_.at(letter.cr))];
        // A word listed twice becomes one target, so each mask bit stands for a different word.
        for (const std::string& word : level.words)
            if (!word.empty() && std::find(targets_.begin(), targets_.end(), word) == targets_.end())
                targets_.push_back(word);
        // The mask holds one bit per target in 64 bits, so larger levels are left unprepared.
        // Callers must test Usable() before they ask for spellings.
        usable_ = targets_.size() < 60;
        if (!usable_) return;
        spellings_.resize(targets_.size());
        for (std::size_t t = 0; t < targets_.size(); ++t) {
            std::vector<int> pieces;
            Spell(t, 0, pieces);
        }
        // Mixed-radix key: the count of each text, then the target mask and a drop counter of 3 bits.
        std::uint64_t radix = 1;
        for (int count : total_) {
            // With totals 2, 1 and 3 the radices are 1, 3 and 6 and the final product is 24.
            // Counts 1, 0 and 2 then give 1 + 0 + 12 = 13, a number no other counts within those
            // totals produce.
            radix_.push_back(radix);
            const auto base = static_cast<std::uint64_t>(count + 1);
            // Dividing tests the product without computing it, so the test itself cannot overflow.
            // Once `fast_` is false it stays so, and the radices go unused.
            if (radix > (UINT64_MAX >> 8) / base) fast_ = false;
            radix *= base;
        }
        while (targetShift_ < 64 && (radix >> targetShift_) != 0) ++targetShift_;
        // The shift is the bit length of the product: 24 needs 5 bits, so the target mask starts
        // at bit 5, above the largest count key of 23. The drop counter sits above the mask.
        fast_ = fast_ && targetShift_ + static_cast<int>(targets_.size()) + 3 < 64;
    }

    bool Usable() const { return usable_; }
    std::size_t Targets() const { return targets_.size(); }
    const std::string& Target(std::size_t t) const { return targets_[t]; }
    const std::vector<int>& Total() const { return total_; }
    int IdOf(const std::string& text) const { return ids_.at(text); }
    std::uint64_t AllTargets() const { return (std::uint64_t{1} << targets_.size()) - 1; }

    bool Fits(const Spelling& s, const std::vector<int>& counts) const {
        // At most four pieces: count each text against what is left.
        for (std::size_t i = 0; i < s.pieces.size(); ++i) {
            // A text used twice needs two balls: pieces S and S with a single S left give a need
            // of 2 and do not fit.
            int need = 0;
            for (int p : s.pieces)
                if (p == s.pieces[i]) ++need;
            if (counts[static_cast<std::size_t>(s.pieces[i])] < need) return false;
        }
        return true;
    }
    const std::vector<Spelling>& SpellingsOf(std::size_t t) const { return spellings_[t]; }

    // Whether the state was seen before; marks it seen.
    bool Seen(const std::vector<int>& counts, std::uint64_t mask, int drops) {
        if (fast_) {
            std::uint64_t key = 0;
            for (std::size_t i = 0; i < counts.size(); ++i)
                key += static_cast<std::uint64_t>(counts[i]) * radix_[i];
            key |= (mask | static_cast<std::uint64_t>(drops) << targets_.size()) << targetShift_;
            return !fastSeen_.Insert(key);
        }
        // When 64 bits are too few, the state is written out as bytes. The fields have fixed
        // widths and a fixed order, so they cannot run into one another.
        std::string key;
        for (int c : counts) key += static_cast<char>(c);
        key.append(reinterpret_cast<const char*>(&mask), sizeof mask);
        key += static_cast<char>(drops);
        return !slowSeen_.insert(std::move(key)).second;
    }
    void Forget() {
        fastSeen_.Clear();
        slowSeen_.clear();
    }

    LevelSolver::Find FindOf(std::size_t t, const Spelling& s) const {
        LevelSolver::Find find{targets_[t], {}};
        for (int p : s.pieces) find.balls.push_back(texts_[static_cast<std::size_t>(p)]);
        return find;
    }
    std::vector<std::string> Left(const std::vector<int>& counts) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < counts.size(); ++i)
            for (int n = 0; n < counts[i]; ++n) out.push_back(texts_[i]);
        return out;
    }

private:
    // Extends `pieces` with each text that matches the word at `at`, and keeps the list when the
    // word is complete. For RELAX, RE-L-A-X is kept while R-E-L-A-X needs a fifth ball and is
    // dropped. The supply of balls is not looked at here; Fits does that per state.
    void Spell(std::size_t t, std::size_t at, std::vector<int>& pieces) {
        const std::string& word = targets_[t];
        if (at == word.size()) {
            Spelling s{pieces, 0};
            std::size_t length = 0;
            // Looks at the text after each tap but the last. With targets CAR and CARD, CAR-D
            // passes through CAR and is blocked by it, while CA-RD goes from CA straight to CARD
            // and is not.
            for (std::size_t j = 0; j + 1 < pieces.size(); ++j) {
                length += texts_[static_cast<std::size_t>(pieces[j])].size();
                for (std::size_t u = 0; u < targets_.size(); ++u)
                    if (u != t && targets_[u].size() == length && word.compare(0, length, targets_[u]) == 0)
                        s.blockers |= std::uint64_t{1} << u;
            }
            spellings_[t].push_back(std::move(s));
            return;
        }
        if (static_cast<int>(pieces.size()) == LevelSolver::kMaxBallsPerWord) return;
        for (std::size_t id = 0; id < texts_.size(); ++id) {
            const std::string& text = texts_[id];
            // compare cuts its range at the end of the word, so a text longer than the rest of the
            // word does not match.
            if (word.compare(at, text.size(), text) != 0) continue;
            pieces.push_back(static_cast<int>(id));
            Spell(t, at + text.size(), pieces);
            pieces.pop_back();
        }
    }

    std::vector<std::string> texts_;
    std::map<std::string, int> ids_;
    std::vector<int> total_;
    std::vector<std::string> targets_;
    std::vector<std::vector<Spelling>> spellings_;
    std::vector<std::uint64_t> radix_;
    int targetShift_ = 0;
    bool usable_ = true;
    bool fast_ = true;
    SeenKeys fastSeen_;
    std::unordered_set<std::string> slowSeen_;
};

// A sign of 1 takes the balls off the counts and -1 puts them back.
void Take(std::vector<int>& counts, const Spelling& s, int sign) {
    for (int p : s.pieces) counts[static_cast<std::size_t>(p)] -= sign;
}

// Normal level: true (and `dead` filled from the stuck state up) when some sequence of finds
// from this state gets stuck. Only states that cannot get stuck are memoised.
bool NormalStuck(Search& search, std::vector<int>& counts, std::uint64_t mask, LevelSolver::DeadEnd& dead) {
    // A state is marked on entry, before its finds are tried. It cannot come up again below
    // itself, since each find clears a mask bit, and a stuck state ends the whole search, so one
    // met again is known to be fine.
    if (mask == 0 || search.Seen(counts, mask, 0)) return false;
    bool anyMove = false;
    for (std::size_t t = 0; t < search.Targets(); ++t) {
        if (!(mask >> t & 1)) continue;
        bool spellable = false;
        for (const Spelling& s : search.SpellingsOf(t)) {
            if (!search.Fits(s, counts)) continue;
            // A blocked spelling still makes the target spellable, because the blocker can be
            // found first; it just does not count as a move now.
            spellable = true;
            anyMove |= (s.blockers & mask) == 0;
        }
        if (!spellable) {
            dead.stuckWord = search.Target(t);
            dead.left = search.Left(counts);
            return true;
        }
    }
    // `stuckWord` stays empty here, which makes Describe say that no word can be spelled.
    if (!anyMove) {
        dead.left = search.Left(counts);
        return true;
    }
    for (std::size_t t = 0; t < search.Targets(); ++t) {
        if (!(mask >> t & 1)) continue;
        for (const Spelling& s : search.SpellingsOf(t)) {
            if ((s.blockers & mask) != 0 || !search.Fits(s, counts)) continue;
            Take(counts, s, 1);
            const bool stuck = NormalStuck(search, counts, mask & ~(std::uint64_t{1} << t), dead);
            // The balls go back before the result is looked at, so the caller's counts are
            // restored either way. `dead.left` was copied deeper down and is not affected.
            Take(counts, s, -1);
            if (stuck) {
                // The recursion unwinds from the last find to the first, so inserting at the front
                // leaves them in playing order.
                dead.finds.insert(dead.finds.begin(), search.FindOf(t, s));
                return true;
            }
        }
    }
    return false;
}

// One deal of the words. During the search the opening drop has been taken out: drops[k] falls
// after find k + 1, and droppedAfter[k] is the total of balls once k of these later drops have
// fallen.
struct ChallengeRun {
    Search& search;
    // Per drop (0 = the first, made when the level starts): count added of each text.
    std::vector<std::vector<int>> drops;
    // Balls dropped after the first k drops.
    std::vector<int> droppedAfter;
    int toWin = 0;
};

bool ChallengeStuck(ChallengeRun& run, std::vector<int>& board, std::uint64_t mask, int dropsMade,
                    LevelSolver::DeadEnd& dead) {
    Search& search = run.search;
    int onBoard = 0;
    for (int c : board) onBoard += c;
    // If 6 balls start the level, a find takes 4 and 5 more drop, 11 have dropped and 7 are on the
    // board, so 4 are removed.
    const int removed = run.droppedAfter[static_cast<std::size_t>(dropsMade)] - onBoard;
    if (removed >= run.toWin) return false;
    if (search.Seen(board, mask, dropsMade)) return false;
    // Unlike in a normal level, one target without a spelling is no dead end: later drops may
    // bring its balls, or the win may come before it is needed.
    bool anyMove = false;
    for (std::size_t t = 0; t < search.Targets(); ++t) {
        if (!(mask >> t & 1)) continue;
        for (const Spelling& s : search.SpellingsOf(t)) {
            if ((s.blockers & mask) != 0 || !search.Fits(s, board)) continue;
            anyMove = true;
            Take(board, s, 1);
            // Each find brings the next drop until none is left; after that the board just
            // shrinks.
            const bool more = dropsMade < static_cast<int>(run.drops.size());
            if (more)
                for (std::size_t i = 0; i < board.size(); ++i)
                    board[i] += run.drops[static_cast<std::size_t>(dropsMade)][i];
            const bool stuck =
                ChallengeStuck(run, board, mask & ~(std::uint64_t{1} << t), dropsMade + (more ? 1 : 0), dead);
            if (more)
                for (std::size_t i = 0; i < board.size(); ++i)
                    board[i] -= run.drops[static_cast<std::size_t>(dropsMade)][i];
            Take(board, s, -1);
            if (stuck) {
                dead.finds.insert(dead.finds.begin(), search.FindOf(t, s));
                return true;
            }
        }
    }
    // This also holds when the targets are used up but too few balls are gone: the loop then tries
    // nothing and the run ends short of `toWin`.
    if (!anyMove) {
        dead.left = search.Left(board);
        dead.removed = removed;
        dead.toWin = run.toWin;
        return true;
    }
    return false;
}

// What each drop of a challenge brings, from the balls of its words in the order dealt: the next
// word's balls still undropped, then up to two early balls of the words after it (each word's
// last, third from last, ...).
template <class T>
std::vector<std::vector<T>> Dealt(std::vector<std::vector<T>> groups) {
    // For words of 3, 4 and 3 balls, the first drop is the whole first word plus balls 3 and 1 of
    // the second (counting from 0). The second drop is balls 0 and 2 of that word plus balls 2 and
    // 0 of the third, and the last is ball 1.
    std::vector<std::vector<T>> drops;
    for (std::size_t next = 0; next < groups.size(); ++next) {
        std::vector<T> drop = std::move(groups[next]);
        int budget = 2;
        for (std::size_t later = next + 1; later < groups.size() && budget > 0; ++later) {
            auto& group = groups[later];
            // Going down from the end keeps the lower positions valid after each erase.
            for (int i = static_cast<int>(group.size()) - 1; i >= 0 && budget > 0; i -= 2, --budget) {
                drop.push_back(group[static_cast<std::size_t>(i)]);
                group.erase(group.begin() + i);
            }
        }
        // A word whose balls all came early still gets its own, empty drop, so there are as many
        // drops as words.
        drops.push_back(std::move(drop));
    }
    return drops;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

// The ending depends on what is set: a stuck word is named first, a positive `toWin` adds the
// count of removed balls, and otherwise just the balls left are listed.
std::string LevelSolver::DeadEnd::Describe() const {
    std::string out;
    if (!order.empty()) out = "with the words dealt as " + Joined(order, ", ") + ": ";
    if (finds.empty()) {
        out += "at the start";
    } else {
        for (std::size_t i = 0; i < finds.size(); ++i) {
            out += i == 0 ? "after " : ", then ";
            out += Joined(finds[i].balls, "-") + " for " + finds[i].word;
        }
    }
    const std::string balls = left.empty() ? "no balls" : "the balls left (" + Joined(left, ", ") + ")";
    if (!stuckWord.empty())
        out += ", " + stuckWord + " cannot be spelled from " + balls;
    else if (toWin > 0)
        out += ", no word can be spelled from " + balls + " with " + std::to_string(removed) + " of " +
               std::to_string(toWin) + " balls removed";
    else
        out += ", no word can be spelled from " + balls;
    return out;
}

std::optional<LevelSolver::DeadEnd> LevelSolver::NormalDeadEnd(const LevelData& level) {
    Search search(level);
    // No answer also covers a level without targets or with too many to search, so it does not
    // prove by itself that a search ran.
    if (!search.Usable() || search.Targets() == 0) return std::nullopt;
    std::vector<int> counts = search.Total();
    DeadEnd dead;
    if (NormalStuck(search, counts, search.AllTargets(), dead)) return dead;
    return std::nullopt;
}

std::vector<std::vector<std::string>> LevelSolver::ChallengeDrops(const LevelData& level,
                                                                  const std::vector<std::string>& order) {
    std::vector<std::vector<std::string>> groups;
    // A word without an entry in `details` still takes its turn with an empty group, so drops stay
    // in step with `order`.
    for (const std::string& word : order) {
        std::vector<std::string>& group = groups.emplace_back();
        if (const auto* letters = level.details.Find(word))
            for (const auto& letter : *letters) group.push_back(letter.cr);
    }
    return Dealt(std::move(groups));
}

std::optional<LevelSolver::DeadEnd> LevelSolver::ChallengeDeadEnd(const LevelData& level, int ballsToWin) {
    Search search(level);
    // Eight targets already mean 8! = 40320 deals. The limit also keeps the later drops at 7 or
    // fewer, which fits the 3-bit counter in the state key.
    if (!search.Usable() || search.Targets() == 0 || search.Targets() > 8) return std::nullopt;
    std::vector<std::size_t> order(search.Targets());
    // Starting in ascending order lets next_permutation go through each order once before it
    // returns false.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Each target's balls as text ids, looked up once for every deal.
    std::vector<std::vector<int>> ballsOf(search.Targets());
    for (std::size_t t = 0; t < search.Targets(); ++t)
        if (const auto* letters = level.details.Find(search.Target(t)))
            for (const auto& letter : *letters)
                if (!letter.cr.empty()) ballsOf[t].push_back(search.IdOf(letter.cr));
    const std::size_t texts = search.Total().size();
    do {
        std::vector<std::vector<int>> groups;
        for (std::size_t i : order) groups.push_back(ballsOf[i]);
        ChallengeRun run{search, {}, {0}, ballsToWin};
        for (const auto& drop : Dealt(std::move(groups))) {
            std::vector<int>& counts = run.drops.emplace_back(texts, 0);
            for (int id : drop) ++counts[static_cast<std::size_t>(id)];
            run.droppedAfter.push_back(run.droppedAfter.back() + static_cast<int>(drop.size()));
        }
        if (run.drops.empty()) continue;
        // The first drop comes with the level; the rest each follow a find.
        std::vector<int> board = run.drops.front();
        // Drops of 5, 4 and 3 balls give running totals 0, 5, 9 and 12. Removing both fronts
        // leaves drops 4 and 3 with totals 5, 9 and 12, so index 0 of the totals matches the
        // opening board.
        run.drops.erase(run.drops.begin());
        run.droppedAfter.erase(run.droppedAfter.begin());
        // The state key does not include the order of the words, so states from the previous deal
        // would wrongly pass as searched.
        search.Forget();
        DeadEnd dead;
        if (ChallengeStuck(run, board, search.AllTargets(), 0, dead)) {
            for (std::size_t i : order) dead.order.push_back(search.Target(i));
            return dead;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return std::nullopt;
}
