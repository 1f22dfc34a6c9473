#include "config/LevelSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A level from words given as their balls: {"CAT", {"C", "AT"}}.
LevelData Level(const std::vector<std::pair<std::string, std::vector<std::string>>>& words) {
    LevelData level;
    for (const auto& [word, balls] : words) {
        level.words.push_back(word);
        std::vector<LetterData> letters;
        for (const std::string& ball : balls) letters.push_back({ball, 100});
        level.details.Set(word, letters);
    }
    return level;
}

struct SolverCase {
    std::string name;
    LevelData level;
    // Empty: always winnable; otherwise the dead end described.
    std::string deadEnd;
};

TEST(LevelSolver, FindsEveryWayANormalLevelCanGetStuck) {
    const std::vector<SolverCase> cases = {
        {"OwnBallsOnly", Level({{"OWL", {"O", "W", "L"}}}), ""},
        {"SharedLettersStillFinish", Level({{"TEA", {"T", "E", "A"}}, {"EAT", {"E", "A", "T"}}}), ""},
        {"LongBallStealsLetters", Level({{"LAMP", {"L", "A", "M", "P"}}, {"PALM", {"P", "AL", "M"}}}),
         "after P-A-L-M for PALM, LAMP cannot be spelled from the balls left (AL, M, P)"},
        // RE-LA-X takes the RE and the LA balls; G, L, A and R, E are left but GLARE needs five taps.
        {"RelaxAndGlare",
         Level({{"RELAX", {"R", "E", "LA", "X"}},
                {"SMILE", {"S", "M", "I", "LE"}},
                {"GLARE", {"G", "L", "A", "RE"}}}),
         "after RE-LA-X for RELAX, GLARE cannot be spelled from the balls left (A, E, G, I, L, LE, M, R, S)"},
        // H-O-R-S-E would take five taps: the board clears a miss of four balls.
        {"FourTapsAtMost", Level({{"HORSE", {"H", "OR", "S", "E"}}, {"ORE", {"O", "R", "E"}}}),
         "after OR-E for ORE, HORSE cannot be spelled from the balls left (E, H, O, R, S)"},
    };
    for (const SolverCase& c : cases) {
        auto dead = LevelSolver::NormalDeadEnd(c.level);
        if (c.deadEnd.empty()) {
            EXPECT_FALSE(dead.has_value()) << c.name << ": " << (dead ? dead->Describe() : "");
        } else {
            ASSERT_TRUE(dead.has_value()) << c.name;
            EXPECT_EQ(dead->Describe(), c.deadEnd) << c.name;
        }
    }
}

TEST(LevelSolver, ChallengeDropsBringTwoEarlyLettersOfTheWordsToCome) {
    LevelData level = Level({{"CAT", {"C", "A", "T"}}, {"DOG", {"D", "O", "G"}}, {"BEE", {"B", "E", "E"}}});
    using Drops = std::vector<std::vector<std::string>>;
    EXPECT_EQ(LevelSolver::ChallengeDrops(level, {"CAT", "DOG", "BEE"}),
              (Drops{{"C", "A", "T", "G", "D"}, {"O", "E", "B"}, {"E"}}));
    // A two-letter word gives only its last letter; the budget goes on into the next word.
    LevelData shortWords = Level({{"AB", {"A", "B"}}, {"CD", {"C", "D"}}, {"EF", {"E", "F"}}});
    EXPECT_EQ(LevelSolver::ChallengeDrops(shortWords, {"AB", "CD", "EF"}),
              (Drops{{"A", "B", "D", "F"}, {"C", "E"}, {}}));
}

TEST(LevelSolver, AChallengeIsSoundOnlyIfEveryDealReachesItsCount) {
    LevelData chair = Level({{"CHAIR", {"C", "H", "AI", "R"}}, {"PORCH", {"P", "O", "R", "CH"}}});
    auto dead = LevelSolver::ChallengeDeadEnd(chair, 4);
    ASSERT_TRUE(dead.has_value());
    EXPECT_EQ(
        dead->Describe(),
        "with the words dealt as CHAIR, PORCH: after CH-AI-R for CHAIR, no word can be spelled from the "
        "balls left (C, H, O, P, R) with 3 of 4 balls removed");
    // A first word of four balls wins a difficulty-0 challenge at once, whatever follows.
    EXPECT_FALSE(LevelSolver::ChallengeDeadEnd(
                     Level({{"BEAR", {"B", "E", "A", "R"}}, {"WOLF", {"W", "O", "L", "F"}}}), 4)
                     .has_value());
    // With letters only, every deal of these words runs to the end.
    EXPECT_FALSE(LevelSolver::ChallengeDeadEnd(
                     Level({{"BAT", {"B", "A", "T"}}, {"NUT", {"N", "U", "T"}}, {"BUN", {"B", "U", "N"}}}), 9)
                     .has_value());
}

}  // namespace
