#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace
