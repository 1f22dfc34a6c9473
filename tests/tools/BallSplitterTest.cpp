#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "tools/contentgen/BallSplitter.h"
#include "tools/contentgen/Rng.h"

using contentgen::BallSplitter;
using contentgen::Rng;

namespace {

std::string Joined(const std::vector<std::string>& balls) {
    return std::accumulate(balls.begin(), balls.end(), std::string());
}

}  // namespace

TEST(BallSplitter, EverySplitSpellsItsWordFromAtMostFourBalls) {
    const std::vector<std::string> words = {"OWL",     "CAKE",     "HONEY",     "PLANET",
                                            "BLOSSOM", "ELEPHANT", "BUTTERFLY", "STRAWBERRY"};
    Rng rng(7);
    for (const std::string& word : words) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::string> balls = BallSplitter::Split(word, rng);
            ASSERT_EQ(Joined(balls), word);
            ASSERT_LE(balls.size(), BallSplitter::kMaxBalls) << word;
            for (const std::string& ball : balls) {
                ASSERT_GE(ball.size(), 1u);
                ASSERT_LE(ball.size(), BallSplitter::kMaxLettersPerBall) << word;
            }
            // Short words keep one letter a ball; long ones always use all four balls.
            if (word.size() <= 4)
                ASSERT_EQ(balls.size(), word.size());
            else
                ASSERT_EQ(balls.size(), BallSplitter::kMaxBalls);
        }
    }
}

TEST(BallSplitter, ChoosesAmongAllCutsOfALongWord) {
    // Five letters in four balls: the two-letter ball can sit in any of four places.
    std::set<std::vector<std::size_t>> expected = {{2, 1, 1, 1}, {1, 2, 1, 1}, {1, 1, 2, 1}, {1, 1, 1, 2}};
    auto cuts = BallSplitter::Cuts(5);
    EXPECT_EQ(std::set<std::vector<std::size_t>>(cuts.begin(), cuts.end()), expected);

    Rng rng(11);
    std::set<std::vector<std::string>> seen;
    for (int round = 0; round < 400; ++round) seen.insert(BallSplitter::Split("HONEY", rng));
    EXPECT_EQ(seen.size(), expected.size());
}

TEST(BallSplitter, WordsBeyondTwelveLettersCannotBeSplit) {
    Rng rng(1);
    EXPECT_TRUE(BallSplitter::Cuts(13).empty());
    EXPECT_TRUE(BallSplitter::Split("UNBELIEVABLES", rng).empty());
    EXPECT_EQ(BallSplitter::Cuts(12), std::vector<std::vector<std::size_t>>({{3, 3, 3, 3}}));
}

TEST(BallSplitter, SizesShrinkWithCrowdingAndFourBallsFitTheField) {
    constexpr int kFieldWidth = 680;
    int previous = BallSplitter::Size(1, 1);
    for (std::size_t count = 1; count <= 40; ++count) {
        const int size = BallSplitter::Size(1, count);
        EXPECT_LE(size, previous) << count;
        previous = size;
        // The widest ball of any level: four of them side by side still fit.
        EXPECT_LE(4 * BallSplitter::Size(BallSplitter::kMaxLettersPerBall, count), kFieldWidth) << count;
        EXPECT_LT(BallSplitter::Size(1, count), BallSplitter::Size(3, count));
    }
}

TEST(BallSplitter, NaturalSplitsKeepDigraphsAndDoublesWhole) {
    // Every allowed cut is drawn over many rounds; none may cut these pairs next to a long ball.
    struct Case {
        const char* word;
        std::size_t balls;
        std::vector<std::string> never;  // ball texts that would cut a pair or lack a vowel
    };
    const std::vector<Case> cases = {
        {"THREE", 4, {"HR", "RE", "HRE"}},   // T-HR-E-E; TH-R-E-E and T-H-R-EE are fine
        {"HOCKEY", 4, {"OC", "KE", "KEY"}},  // H-OC-K-EY; H-O-CKE-Y is fine
        {"LADYBUG", 4, {"YBU"}},             // LA-D-YBU-G: the boundaries of LA-DY-BU-G read better
        {"WHEEL", 4, {"HE", "EL", "WHE"}},   // W-HE-E-L; W-H-EE-L is fine
        {"BALL", 3, {"BAL"}},                // BAL-L
    };
    Rng rng(5);
    for (const Case& c : cases) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::string> balls = BallSplitter::NaturalSplit(c.word, c.balls, rng);
            ASSERT_EQ(balls.size(), c.balls) << c.word;
            ASSERT_EQ(Joined(balls), c.word);
            for (const std::string& never : c.never)
                EXPECT_EQ(std::find(balls.begin(), balls.end(), never), balls.end())
                    << c.word << " " << never;
        }
    }
    // S-HH cuts the SH, SH-H the closing HH: no two-ball cut of SHH is allowed.
    EXPECT_TRUE(BallSplitter::NaturalSplit("SHH", 2, rng).empty());
}
