/*
 * Checks how typed text is turned into a choice of balls, with plain boards and no scene. A board
 * holds the ball texts, the current selection, the target words and a limit on balls; Choose plans
 * for text that may still grow, while Commit takes the text as finished. A plan names balls by
 * index and may leave pending letters, which Describe turns into one comparable string.
 */
#include "wordplay/KeySpeller.h"

#include <gtest/gtest.h>

namespace {

// The balls a plan selects, by text, then "+" and the pending letters: "S|T|+E".
std::string Describe(const KeySpeller::Board& board, const std::optional<KeySpeller::Plan>& plan) {
    if (!plan) return "none";
    std::string s;
    for (int b : plan->balls) s += board.balls[static_cast<size_t>(b)] + "|";
    if (!plan->pending.empty()) s += "+" + plan->pending;
    return s;
}

TEST(KeySpellerTest, TypedTextToSelection) {
    const struct {
        const char* what;
        std::vector<std::string> balls;
        std::vector<std::string> targets;
        // Indices into `balls`, not letters. The table leaves this empty throughout; the board
        // after the loop covers a ball that is already selected.
        std::vector<int> selection;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"one ball a letter", {"C", "A", "T"}, {"CAT"}, {}, "CA", "C|A|"},
        {"a multi-letter ball is taken whole", {"T", "H", "TH", "E"}, {"THE"}, {}, "TH", "TH|"},
        {"a T ball when no word needs TH", {"T", "H", "TH", "O"}, {"TO", "HOT"}, {}, "T", "T|"},
        {"letters that start a longer ball wait for it", {"A", "TH", "E"}, {"ATHE"}, {}, "AT", "A|+T"},
        {"pending letters need a ball they begin", {"A", "TH", "E"}, {"ATHE"}, {}, "AX", "none"},
        {"a longer word over the shorter one on the way",
         {"A", "T", "TH", "E"},
         {"AT", "ATHE"},
         {},
         "AT",
         "A|+T"},
        {"then the longer word once typed", {"A", "T", "TH", "E"}, {"AT", "ATHE"}, {}, "ATHE", "A|TH|E|"},
        {"a word is taken when it is all there is", {"A", "T", "E"}, {"AT", "TEA"}, {}, "AT", "A|T|"},
        {"no target: any spelling (a bonus word)", {"O", "W", "L"}, {"OWL"}, {}, "LOW", "L|O|W|"},
        {"a ball used once is not used twice", {"S", "E", "A"}, {"SEAS"}, {}, "SEAS", "none"},
        {"a path through a target is not a path", {"A", "T", "E"}, {"AT", "ATE"}, {}, "ATE", "none"},
        {"five balls are never a word: R waits for RI",
         {"S", "T", "R", "I", "P", "RI"},
         {"STRIP"},
         {},
         "STR",
         "S|T|+R"},
        {"four balls that are no word lose to RI",
         {"S", "T", "R", "I", "P", "RI"},
         {"STRIP"},
         {},
         "STRI",
         "S|T|RI|"},
    };
    for (auto& c : cases) {
        KeySpeller::Board board{c.balls, c.selection, c.targets, 4};
        std::string expected = c.expected;
        EXPECT_EQ(Describe(board, KeySpeller::Choose(board, c.typed)), expected) << c.what;
    }
    // Of two balls alike, the one already selected stays.
    KeySpeller::Board board{{"S", "E", "A", "S"}, {3}, {"SEAS"}, 4};
    // Balls 0 and 3 are both S. The plan must name 3, the selected one, followed by E at index 1;
    // taking the first match would give {0, 1} and change the selection.
    auto plan = KeySpeller::Choose(board, "SE");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->balls, (std::vector<int>{3, 1}));
}

TEST(KeySpellerTest, EnterTakesASpellingWithNothingPending) {
    KeySpeller::Board board{{"A", "T", "TH", "E"}, {}, {"AT", "ATHE"}, 4};
    // On these balls and targets Choose holds the T back for TH and gives "A|+T". Commit expects
    // no more letters, so T becomes a ball and AT is complete.
    auto plan = KeySpeller::Commit(board, "AT");
    EXPECT_EQ(Describe(board, plan), "A|T|");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->kind, KeySpeller::Kind::Completes);
    EXPECT_EQ(Describe(board, KeySpeller::Commit(board, "ATH")), "A|TH|") << "a spelling, not a word";
    EXPECT_EQ(Describe(board, KeySpeller::Commit(board, "AX")), "none");
    // A free spelling when no word is there to take.
    board.targets = {"TEA"};
    // The same two balls are spelled as before, but AT is no longer a target, so the kind changes
    // from Completes to Free.
    plan = KeySpeller::Commit(board, "AT");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->kind, KeySpeller::Kind::Free);
}

}  // namespace
