#include <gtest/gtest.h>

#include <algorithm>

#include "tools/contentgen/BonusFinder.h"

using contentgen::BonusFinder;

namespace {

class BonusFinderTest : public ::testing::Test {
protected:
    // Scores stand for commonness.
    const std::map<std::string, int, std::less<>> scores_ = {
        {"CAT", 50}, {"ACT", 40},   {"CATS", 20}, {"SCAT", 5}, {"TACT", 30}, {"STAR", 25}, {"TSAR", 2},
        {"ARTS", 9}, {"TRACTS", 3}, {"STRAW", 1}, {"AT", 99},  {"CART", 12}, {"CARTS", 4}};
    const BonusFinder finder_{scores_};
};

}  // namespace

TEST_F(BonusFinderTest, FindsOnlyWordsSpellableFromFourDistinctBalls) {
    // TACT needs two T balls; there is one. TRACTS takes five balls. STRAW has no W. AT is short.
    const std::vector<std::string> balls = {"C", "A", "T", "S", "R"};
    std::vector<std::string> found = finder_.Find(balls, {"CAT"}, 100);
    const std::vector<std::string> expected = {"ACT", "STAR", "CATS", "CART", "ARTS", "SCAT", "TSAR"};
    EXPECT_EQ(found, expected);  // most common first, the target left out
    for (const std::string& word : found) {
        EXPECT_TRUE(BonusFinder::Spellable(word, balls)) << word;
        EXPECT_GE(word.size(), BonusFinder::kMinLetters);
    }
}

TEST_F(BonusFinderTest, MultiLetterBallsAreTakenWhole) {
    // TRACTS is TR + ACT + S: three balls, one of them three letters long.
    const std::vector<std::string> balls = {"TR", "ACT", "S", "C"};
    std::vector<std::string> found = finder_.Find(balls, {}, 100);
    EXPECT_NE(std::find(found.begin(), found.end(), "TRACTS"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "ACT"), found.end());
    // CAT would need C, A and T as separate balls; A and T only come inside "ACT".
    EXPECT_EQ(std::find(found.begin(), found.end(), "CAT"), found.end());
}

TEST_F(BonusFinderTest, CapKeepsTheMostCommon) {
    const std::vector<std::string> balls = {"C", "A", "T", "S", "R"};
    EXPECT_EQ(finder_.Find(balls, {}, 2), (std::vector<std::string>{"CAT", "ACT"}));
}

TEST(BonusFinderSpellable, CountsBallsNotLetters) {
    struct Case {
        const char* word;
        std::vector<std::string> balls;
        bool spellable;
    };
    const std::vector<Case> cases = {
        {"HONEY", {"H", "O", "N", "EY"}, true},
        {"HONEY", {"H", "O", "N", "E", "Y"}, false},  // five balls
        {"TOOT", {"T", "O", "T"}, false},             // the O ball only once
        {"TOOT", {"T", "O", "O", "T"}, true},
        {"ELEPHANT", {"EL", "EP", "HA", "NT"}, true},
        {"ELEPHANT", {"EL", "EPH", "ANT", "X"}, true},
        {"ANT", {"ANTS"}, false},  // a ball is never cut
    };
    for (const Case& c : cases) EXPECT_EQ(BonusFinder::Spellable(c.word, c.balls), c.spellable) << c.word;
}
