#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kMain = BoardPlayer::kMain;

// A player who wins a level through the driver: each remaining word is spelled by tapping its
// balls where the board reports them, then the win dialogs are answered with their buttons.
class WinFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-win-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--level", "1", "--seed", "7", "--save",
                                     (dir / "save.db").string()},
            (dir / "stderr.log").string());
        ASSERT_TRUE(game->Started());
        player = std::make_unique<BoardPlayer>(*game);
    }
    void TearDown() override {
        player.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    json Advance(double seconds) { return player->Advance(seconds); }
    bool Shown(const std::string& path) { return player->Shown(path); }
    bool WaitFor(const std::string& path, double limit) { return player->WaitFor(path, limit); }
    json Tap(const std::string& path) { return player->Tap(path); }
    bool PlayLevel() { return player->PlayLevel(); }

    // The win sequence as the player sees it: the piggy bank counts, then the win dialog; any
    // reward it hands out is taken, then its next-level button is pressed.
    void AnswerWinDialogs(int levelWon) {
        ASSERT_FALSE(Shown("WinDialog"));
        ASSERT_TRUE(WaitFor("EndPigBankDialog(Clone)", 4)) << "the piggy bank comes first";
        EXPECT_FALSE(Shown("WinDialog"));
        ASSERT_TRUE(WaitFor("WinDialog", 4));
        EXPECT_FALSE(Shown("EndPigBankDialog(Clone)"));
        json saved = game->Send({{"cmd", "getPref"}, {"key", "MaxLevel"}});
        EXPECT_EQ(saved["value"], levelWon) << "the win was saved before the dialog opened";
        for (int step = 0; step < 40 && !Shown("WinDialog/Root/BtnNextLevel"); ++step) {
            if (Shown("RewardDialog(Clone)")) {
                Advance(0.8);
                const char* claim = Shown("RewardDialog(Clone)/Root/BtnReceive")
                                        ? "RewardDialog(Clone)/Root/BtnReceive"
                                        : "RewardDialog(Clone)/Root/BtnReceiveUnderline";
                EXPECT_EQ(Tap(claim)["hit"], std::string(kMain) + claim);
            }
            Advance(0.25);
        }
        ASSERT_TRUE(Shown("WinDialog/Root/BtnNextLevel"));
        Advance(1.2);
        json label =
            game->Send({{"cmd", "find"}, {"path", std::string(kMain) + "WinDialog/Root/BtnNextLevel/Text"}});
        EXPECT_EQ(label["node"]["text"], "Level " + std::to_string(levelWon + 1));
        json tap = Tap("WinDialog/Root/BtnNextLevel");
        EXPECT_EQ(tap["hit"], std::string(kMain) + "WinDialog/Root/BtnNextLevel") << tap.dump();
        Advance(0.6);
        EXPECT_FALSE(Shown("WinDialog"));
    }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<BoardPlayer> player;
};

TEST_F(WinFlowTest, LevelOneLeadsThroughThePiggyBankAndTheWinDialogToLevelTwo) {
    Advance(4);
    ASSERT_TRUE(PlayLevel());
    AnswerWinDialogs(1);

    // The next level comes up in the same scene, with its own words.
    Advance(3);
    json board = game->Send({{"cmd", "board"}});
    ASSERT_EQ(board["ok"], true);
    EXPECT_FALSE(board["words"].empty());
    ASSERT_TRUE(PlayLevel());
    ASSERT_TRUE(WaitFor("WinDialog", 8));
    EXPECT_EQ(game->Send({{"cmd", "getPref"}, {"key", "MaxLevel"}})["value"], 2);
    json bank = game->Send({{"cmd", "getPref"}, {"key", "PigBankGold"}});
    EXPECT_GE(bank["value"].get<int>(), 200) << "two shares of 100 or 110";
    EXPECT_LE(bank["value"].get<int>(), 220);
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
