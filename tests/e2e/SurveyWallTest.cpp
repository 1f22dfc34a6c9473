/*
 * Runs the real game as a child process against a throwaway home directory and checks when the
 * survey wall can be reached from the main screen. Each test writes a settings file, launches the
 * game, then drives it with JSON commands that advance time, look up nodes by path and tap them.
 * One test follows the wall from button to dismissal and searches the log for the configured keys;
 * the other leaves the button setting out and expects no way in.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kToken = "5f0c1e2d3a4b59687766554433221100";
constexpr const char* kPlacement = "00112233445566778899aabbccddeeff";

// The survey wall of the game binary, from the settings of a fresh install.
class SurveyWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing a directory.
        dir = std::filesystem::temp_directory_path() /
              ("lf-e2e-survey-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "config" / "letterfall");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<GameProcess> Start(const json& settings) {
        // The temporary stream is destroyed at the end of this statement, so the settings are
        // flushed and closed before the game starts and reads them.
        std::ofstream(dir / "config" / "letterfall" / "settings.json") << settings.dump();
        auto game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "3"}, (dir / "stderr.log").string(),
            std::vector<std::pair<std::string, std::string>>{{"XDG_STATE_HOME", (dir / "state").string()},
                                                             {"XDG_CONFIG_HOME", (dir / "config").string()},
                                                             {"XDG_DATA_HOME", (dir / "data").string()}});
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(game->Started());
        return game;
    }
    std::string Log() const {
        std::ifstream in(dir / "stderr.log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path dir;
};

TEST_F(SurveyWallTest, TheTestButtonOfTheSettingsOpensTheSandboxWallAndTheKeysStayOutOfTheLog) {
    // The button setting is the string "true", not a JSON boolean.
    auto game = Start(
        {{"survey.apiToken", kToken}, {"survey.placementId", kPlacement}, {"survey.testButton", "true"}});
    game->Send({{"cmd", "advance"}, {"seconds", 3}});
    json button = game->Send({{"cmd", "find"}, {"path", "MainCanvas/BtnSurveyTest"}});
    ASSERT_EQ(button["ok"], true) << button.dump();
    EXPECT_EQ(button["node"]["activeInHierarchy"], true);
    json tap = game->Send({{"cmd", "tap"}, {"path", "MainCanvas/BtnSurveyTest"}});
    EXPECT_EQ(tap["hit"], "MainCanvas/BtnSurveyTest") << tap.dump();
    game->Send({{"cmd", "advance"}, {"seconds", 0.2}});
    EXPECT_EQ(
        game->Send({{"cmd", "find"}, {"path", "MainCanvas/BtnSurveyTest"}})["node"]["activeInHierarchy"],
        false);
    json wall = game->Send({{"cmd", "find"}, {"path", "SandboxSurveyWall/BtnCompleteSurvey"}});
    ASSERT_EQ(wall["ok"], true) << wall.dump();
    game->Send({{"cmd", "tap"}, {"path", "SandboxSurveyWall/BtnCompleteSurvey"}});
    game->Send({{"cmd", "advance"}, {"seconds", 0.2}});
    // A lookup error, not just an inactive node: the wall must be gone from the tree.
    EXPECT_EQ(game->Send({{"cmd", "find"}, {"path", "SandboxSurveyWall"}})["error"], "not found");
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
    // Read only after Wait, when the process has ended and its log is complete.
    const std::string log = Log();
    // Finding these two lines also proves the log was captured; an empty log would pass the key
    // checks below.
    EXPECT_NE(log.find("SandboxSurveyService: survey wall opened"), std::string::npos) << log;
    EXPECT_NE(log.find("SandboxSurveyService: survey wall dismissed"), std::string::npos);
    EXPECT_EQ(log.find(kToken), std::string::npos);
    EXPECT_EQ(log.find(kPlacement), std::string::npos);
}

TEST_F(SurveyWallTest, WithoutTheSettingNoButtonOffersTheWall) {
    auto game = Start({{"survey.apiToken", kToken}, {"survey.placementId", kPlacement}});
    game->Send({{"cmd", "advance"}, {"seconds", 3}});
    // The node must still exist but be inactive: a missing one would yield null, which does not
    // equal false.
    EXPECT_EQ(
        game->Send({{"cmd", "find"}, {"path", "MainCanvas/BtnSurveyTest"}})["node"]["activeInHierarchy"],
        false);
    json tap = game->Send({{"cmd", "tap"}, {"path", "MainCanvas/BtnSurveyTest"}});
    EXPECT_NE(tap["hit"], "MainCanvas/BtnSurveyTest");
    EXPECT_EQ(game->Send({{"cmd", "find"}, {"path", "SandboxSurveyWall"}})["error"], "not found");
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
