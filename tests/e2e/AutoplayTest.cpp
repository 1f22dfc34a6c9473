#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// The bot plays the first levels through the real input path and the game exits 0.
TEST(AutoplayTest, WinsLevelsOneToThreeAndExitsZero) {
    fs::path dir = fs::temp_directory_path() / ("lf-autoplay-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path log = dir / "stderr.log";
    GameProcess game({"--headless", "--autoplay", "3", "--seed", "3", "--save", (dir / "save.db").string()},
                     log.string());
    int exitCode = game.Wait();
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_EQ(exitCode, 0) << text.str();
    for (int level = 1; level <= 3; ++level)
        EXPECT_NE(text.str().find("autoplay: won level " + std::to_string(level) + "\n"), std::string::npos)
            << level;
    EXPECT_NE(text.str().find("autoplay: 3 of 3 levels won"), std::string::npos);
    fs::remove_all(dir);
}

// Straight into today's challenge: the bot wins the day's three through the real input path,
// each from its own drops, and the day is then complete.
TEST(AutoplayTest, WinsTodaysThreeChallengesAndTheDayIsComplete) {
    fs::path dir = fs::temp_directory_path() / ("lf-autoplay-challenge-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path log = dir / "stderr.log";
    const std::vector<std::string> args = {
        "--headless", "--challenge",        "--seed", "5", "--save", (dir / "save.db").string(),
        "--clock",    "2026-12-23 10:00:00"};
    std::vector<std::string> play = args;
    play.insert(play.end(), {"--autoplay", "3"});
    GameProcess game(play, log.string());
    int exitCode = game.Wait();
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_EQ(exitCode, 0) << text.str();
    for (int won = 1; won <= 3; ++won)
        EXPECT_NE(text.str().find("autoplay: won challenge " + std::to_string(won) + " of day 1\n"),
                  std::string::npos)
            << won;
    // Today has nothing left to play: the game starts on the map instead.
    fs::path again = dir / "again.log";
    std::vector<std::string> look = args;
    look.insert(look.end(), {"--seconds", "1"});
    GameProcess next(look, again.string());
    EXPECT_EQ(next.Wait(), 0);
    std::stringstream second;
    second << std::ifstream(again).rdbuf();
    EXPECT_NE(second.str().find("today's challenges are all won"), std::string::npos) << second.str();
    fs::remove_all(dir);
}

}  // namespace
