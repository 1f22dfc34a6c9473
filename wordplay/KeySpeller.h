#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns typed letters into a selection of balls. Balls may carry several letters ("TH"), so
// one typed text can be spelled by different balls; the speller picks the spelling that
// keeps every target word the board could still accept reachable:
//  - of the spellings on the way to a target word, one that leaves balls for every other
//    target is preferred (RELAX typed as R+EL+A+X, not RE+L+A+X, when GLARE needs that L
//    and that RE);
//  - then a spelling that can still grow into a target word is preferred, even over one that
//    completes a shorter target at once ("A", "T" waits for the "H" of an "A"+"TH"+"E" word;
//    Enter, or a letter that continues no word, takes the shorter word);
//  - then one that completes a target word;
//  - otherwise any spelling, so bonus words and misses behave as taps would.
// Within a choice it keeps as much of the current selection as it can and shows letters on
// balls rather than holding them back. Letters that start a multi-letter ball but do not fill
// it yet stay pending: they select nothing until the next key decides.
//
// The board rules it plans against are the tap rules: a selection that spells a target word
// is taken at once, and a selection of `maxMissBalls` balls, or of every ball left, that
// spells none is dropped.
class KeySpeller {
public:
    struct Board {
        // The text of every ball that can be selected, by ball index.
        std::vector<std::string> balls;
        // The current selection, ball indices in tap order.
        std::vector<int> selection;
        // The target words still to find.
        std::vector<std::string> targets;
        int maxMissBalls = 4;
    };

    enum class Kind {
        // Can still grow into a target word.
        Grows,
        // Spells a target word.
        Completes,
        // Neither: a bonus word, a miss or letters on the way to one.
        Free,
    };

    struct Plan {
        // The selection to make, ball indices in tap order.
        std::vector<int> balls;
        // Typed letters not on a ball yet (a prefix of a longer ball's text).
        std::string pending;
        Kind kind = Kind::Free;
        // False when taking this word, or growing into one, leaves some other target word
        // without the balls to spell it.
        bool safe = true;
    };

    // The selection for `typed` (upper case), or none when no balls spell it.
    static std::optional<Plan> Choose(const Board& board, std::string_view typed);
    // The best selection that spells `typed` exactly, nothing pending (Enter), or none.
    static std::optional<Plan> Commit(const Board& board, std::string_view typed);
    // The concatenated texts of `balls`.
    static std::string Spell(const Board& board, const std::vector<int>& balls);

private:
    static std::vector<Plan> Plans(const Board& board, std::string_view typed);
    static std::optional<Plan> Best(const Board& board, std::vector<Plan>& plans);
};
