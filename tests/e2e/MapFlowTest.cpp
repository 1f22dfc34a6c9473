#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kMain = BoardPlayer::kMain;
constexpr const char* kMap = "MapScene(Clone)";
constexpr const char* kLevelDialog = "LvDialog(Clone)";

// A new player from the very first start: the loading screen hands over to the map, the first
// level is chosen on the map, played and won, and the win leads back to the map.
class MapFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-map-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game =
            std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--driver", "--seed", "11",
                                                                   "--save", (dir / "save.db").string()},
                                          (dir / "stderr.log").string());
        ASSERT_TRUE(game->Started());
        player = std::make_unique<BoardPlayer>(*game);
    }
    void TearDown() override {
        player.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    json Find(const std::string& path) { return game->Send({{"cmd", "find"}, {"path", kMain + path}}); }
    std::string TextOf(const std::string& path) {
        json found = Find(path);
        return found["ok"] == true && found["node"]["text"].is_string()
                   ? found["node"]["text"].get<std::string>()
                   : std::string("<none>");
    }
    json Pref(const char* key) { return game->Send({{"cmd", "getPref"}, {"key", key}})["value"]; }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<BoardPlayer> player;
};

TEST_F(MapFlowTest, FromAFreshInstallThroughLevelOneAndBackToTheMapWithLevelTwoOpened) {
    // The loading screen fills its bar while the map builds, then the map takes over.
    ASSERT_TRUE(player->WaitFor(kMap, 5));
    player->Advance(1.5);
    EXPECT_FALSE(player->Shown("LoadingScene(Clone)"));
    EXPECT_EQ(TextOf(std::string(kMap) + "/BtnStart/Text"), "Level 1");
    EXPECT_FALSE(player->Shown(kLevelDialog)) << "nothing opens by itself at the first start";

    // The map's first tutorial dims the map and lifts the first level spot above the dim
    // layer (with the arrow), saying what to do; nothing else takes a tap meanwhile.
    player->Advance(1);
    json tutorial = game->Send({{"cmd", "tutorial"}});
    ASSERT_EQ(tutorial["playing"], true) << tutorial.dump();
    EXPECT_EQ(tutorial["type"], "TouchLevel1");
    EXPECT_EQ(tutorial["hint"], "Tap level 1 to start playing.");
    const std::string level1 = std::string(kMap) + "/TutorialsObject/Lv";
    EXPECT_EQ(tutorial["target"]["path"], kMain + level1);
    EXPECT_TRUE(player->Shown(std::string(kMap) + "/TutorialsObject/Arrow"));
    ASSERT_EQ(TextOf(level1 + "/Value"), "1");
    json spot = Find(level1);
    EXPECT_EQ(spot["node"]["sprite"], "lv_current") << "the level to play";
    json tap = player->Tap(std::string(kMap) + "/BtnStart");
    EXPECT_EQ(tap["hit"], kMain + std::string(kMap) + "/TutorialsObject/Mask") << "the dim layer takes it";
    player->Advance(1);
    EXPECT_FALSE(player->Shown("GameScene(Clone)"));
    EXPECT_EQ(Pref("TutorialsLevel90000"), 1) << "shown once, saved as it starts";
    // The tap goes to the spot, which goes back into the map with it: the tutorial is over.
    tap = player->Tap(level1);
    EXPECT_EQ(tap["hit"], kMain + std::string(kMap) + "/MapScroll/Content/Items/Lv") << tap.dump();
    EXPECT_EQ(game->Send({{"cmd", "tutorial"}})["playing"], false);
    EXPECT_FALSE(player->Shown(std::string(kMap) + "/TutorialsObject/Mask"));
    ASSERT_TRUE(player->WaitFor(kLevelDialog, 3));
    player->Advance(0.8);
    EXPECT_EQ(TextOf(std::string(kLevelDialog) + "/Root/TitlePlate/LvText"), "Level 1");
    tap = player->Tap(std::string(kLevelDialog) + "/Root/BtnPlay");
    EXPECT_EQ(tap["hit"], kMain + std::string(kLevelDialog) + "/Root/BtnPlay") << tap.dump();

    // The circle covers the map and the level comes up; the map waits, parked.
    ASSERT_TRUE(player->WaitFor("GameScene(Clone)", 4));
    EXPECT_FALSE(player->Shown(kMap));
    player->Advance(3);
    ASSERT_TRUE(player->PlayLevel());

    // The win: the piggy bank, the win dialog and its bars; then back to the map.
    ASSERT_TRUE(player->WaitFor("WinDialog", 8));
    for (int step = 0; step < 40 && !player->Shown("WinDialog/Root/BtnNextLevel"); ++step) {
        if (player->Shown("RewardDialog(Clone)")) {
            player->Advance(0.8);
            player->Tap(player->Shown("RewardDialog(Clone)/Root/BtnReceive")
                            ? "RewardDialog(Clone)/Root/BtnReceive"
                            : "RewardDialog(Clone)/Root/BtnReceiveUnderline");
        }
        player->Advance(0.25);
    }
    ASSERT_TRUE(player->Shown("WinDialog/Root/BtnNextLevel"));
    EXPECT_EQ(Pref("MaxLevel"), 1);
    tap = player->Tap("WinDialog/Root/BtnReward");
    EXPECT_EQ(tap["hit"], std::string(kMain) + "WinDialog/Root/BtnReward") << tap.dump();

    ASSERT_TRUE(player->WaitFor(kMap, 4));
    EXPECT_FALSE(player->Shown("GameScene(Clone)"));
    EXPECT_EQ(TextOf(std::string(kMap) + "/BtnStart/Text"), "Level 2");
    // Nothing else needs attention: level 2 is selected and its dialog opens by itself.
    ASSERT_TRUE(player->WaitFor(kLevelDialog, 5));
    player->Advance(0.8);
    EXPECT_EQ(TextOf(std::string(kLevelDialog) + "/Root/TitlePlate/LvText"), "Level 2");

    // Playing it from there leads into level 2.
    player->Tap(std::string(kLevelDialog) + "/Root/BtnPlay");
    ASSERT_TRUE(player->WaitFor("GameScene(Clone)", 4));
    player->Advance(3);
    json board = game->Send({{"cmd", "board"}});
    ASSERT_EQ(board["ok"], true);
    EXPECT_FALSE(board["words"].empty());
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
