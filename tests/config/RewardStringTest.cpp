/*
 * Checks the strict parser of "good|amount" lists against tables of accepted and rejected texts.
 * Accepted texts are also read by StringExtend::ToInt, and both readings have to give the same
 * rewards. Rejected texts have to produce the exact reason, so a change of wording in the parser
 * needs a change here too.
 */
#include "config/RewardString.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/StringExtend.h"

namespace {

struct Good {
    std::string text;
    std::vector<RewardItem> rewards;
};

TEST(RewardStringTest, ParsesEveryReward) {
    // Rewards keep the order of the text, and a zero amount is accepted. Leading zeros stay
    // decimal: "007" is 7.
    const Good cases[] = {
        {"2|3", {{2, 3}}},
        {"0|100,1|2", {{0, 100}, {1, 2}}},
        {"3|6", {{3, 6}}},
        {"0|0", {{0, 0}}},
        {"1|1,2|1,0|250", {{1, 1}, {2, 1}, {0, 250}}},
        {"0|007", {{0, 7}}},
    };
    for (const auto& c : cases) {
        auto parsed = RewardString::Parse(c.text);
        // The streamed part is evaluated only when the assertion fails, so Error() is not called
        // on a successful parse.
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.Error().sReason;
        EXPECT_EQ(parsed.Value(), c.rewards) << c.text;
        // What passes the strict reading is what the game's own reader sees.
        auto rows = StringExtend::ToInt(c.text, 2, ',', '|');
        // Has to stop the test on a mismatch, because the loop below uses the row index on
        // c.rewards as well.
        ASSERT_EQ(rows.size(), c.rewards.size()) << c.text;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ((RewardItem{rows[i][0], rows[i][1]}), c.rewards[i]) << c.text;
    }
}

struct Bad {
    std::string text;
    std::string reason;
};

TEST(RewardStringTest, RejectsMalformedText) {
    // Positions in the reasons count from 1 and include empty entries: in "0|100,,1|2" the gap
    // between the commas is reward 2.
    const Bad cases[] = {
        {"", "empty reward string"},
        {"0|100,", R"(reward 2 of "0|100," is empty)"},
        {",0|100", R"(reward 1 of ",0|100" is empty)"},
        {"0|100,,1|2", R"(reward 2 of "0|100,,1|2" is empty)"},
        {"100", R"(reward 1 of "100" ("100") is not "good|amount": no "|")"},
        {"0|1|2", R"(reward 1 of "0|1|2" ("0|1|2") is not "good|amount": more than two numbers)"},
        {"0;100", R"(reward 1 of "0;100" ("0;100") is not "good|amount": no "|")"},
        {"x|100", R"(reward 1 of "x|100": the good "x" is not a decimal number)"},
        {"0|", R"(reward 1 of "0|": the amount "" is not a decimal number)"},
        {"0|1x", R"(reward 1 of "0|1x": the amount "1x" is not a decimal number)"},
        {"0| 5", R"(reward 1 of "0| 5": the amount " 5" is not a decimal number)"},
        {"0|-5", R"(reward 1 of "0|-5": the amount "-5" is not a decimal number)"},
        {"0|99999999999", R"(reward 1 of "0|99999999999": the amount "99999999999" is out of range)"},
        {"1|2,4|1", R"(reward 2 of "1|2,4|1": 4 is not a good (0 Money, 1 WordHint, 2 BallHint, 3 Theme))"},
    };
    for (const auto& c : cases) {
        auto parsed = RewardString::Parse(c.text);
        // Stops here if the text was accepted, so Error() is read only from a failed parse.
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.Error().sReason, c.reason) << c.text;
    }
}

}  // namespace
