/*
 * Checks the command-line parser from both sides: a full set of flags must land in the right
 * fields with the right types, and bad input must give no result and an exact message. Both tests
 * go through one helper that takes the arguments and an error string.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Clears the error first, so a string reused for several parses holds only the latest message.
std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error) {
    error.clear();
    return CommandLine::Parse(args, error);
}

TEST(CommandLineTest, EveryFlagIsReadIntoItsField) {
    std::string error;
    auto cl = Parse({"--headless",   "--driver",
                     "--seconds",    "2.5",
                     "--autoplay",   "3",
                     "--level",      "46",
                     "--edit-map",   "2",
                     "--seed",       "18446744073709551615",
                     "--clock",      "2026-01-02 03:04:05",
                     "--resources",  "res",
                     "--save",       "s.db",
                     "--settings",   "set.json",
                     "--screenshot", "a.png"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_FALSE(cl->help);
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->driver);
    EXPECT_EQ(cl->seconds, 2.5);
    EXPECT_EQ(cl->autoplay, 3);
    EXPECT_EQ(cl->level, 46);
    EXPECT_EQ(cl->editMap, 2);
    // 18446744073709551615 is 2^64 - 1, the largest 64-bit seed; a parse by way of a signed
    // integer or a double would not keep it exactly.
    EXPECT_EQ(cl->seed, UINT64_MAX);
    EXPECT_EQ(cl->clock, "2026-01-02 03:04:05");
    EXPECT_EQ(cl->resources, "res");
    EXPECT_EQ(cl->save, "s.db");
    EXPECT_EQ(cl->settings, "set.json");
    EXPECT_EQ(cl->screenshot, "a.png");

    // Reusing `cl` also shows that a parse starts from defaults: the flags given above must not
    // carry over.
    cl = Parse({"-h"}, error);
    ASSERT_TRUE(cl);
    EXPECT_TRUE(cl->help);
    EXPECT_FALSE(cl->headless);
    EXPECT_FALSE(cl->seconds);

    // A flag that takes a value consumes the next argument whatever it looks like, so "--headless"
    // becomes the save path and the headless flag stays off.
    cl = Parse({"--save", "--headless"}, error);
    ASSERT_TRUE(cl) << "a value may look like a flag";
    EXPECT_EQ(cl->save, "--headless");
    EXPECT_FALSE(cl->headless);
}

TEST(CommandLineTest, ABadFlagOrValueIsNamedInTheError) {
    // The cases cover an unknown flag, a missing value and a value out of range or only partly
    // numeric: "1.5x" starts with a number but must be refused whole, "nan" is refused although
    // C's number parsing accepts it, and 99999999999 does not fit a 32-bit int.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"--headless", "seconds"}, "unknown flag \"seconds\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--headless", "--save"}, "--save needs a value"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds, not \"-1\""},
        {{"--seconds", "1.5x"}, "--seconds needs a number of seconds, not \"1.5x\""},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds, not \"nan\""},
        {{"--autoplay", "0"}, "--autoplay needs a positive number of levels, not \"0\""},
        {{"--level", "x"}, "--level needs a level number from 1, not \"x\""},
        {{"--edit-map", "-2"}, "--edit-map needs a map number from 1, not \"-2\""},
        {{"--level", "99999999999"}, "--level needs a level number from 1, not \"99999999999\""},
        {{"--seed", "-1"}, "--seed needs a non-negative integer, not \"-1\""},
        {{"--seed", "1e3"}, "--seed needs a non-negative integer, not \"1e3\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
