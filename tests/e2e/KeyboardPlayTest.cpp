#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// A player with a keyboard and no mouse, from a fresh install: Enter on the map plays, the
// level's words are typed, and Enter answers the win dialogs.
class KeyboardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-keys-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "11"}, (dir / "stderr.log").string(),
            std::vector<std::pair<std::string, std::string>>{{"XDG_DATA_HOME", (dir / "data").string()},
                                                             {"XDG_CONFIG_HOME", (dir / "config").string()},
                                                             {"XDG_STATE_HOME", (dir / "state").string()}});
        ASSERT_TRUE(game->Started());
        player = std::make_unique<BoardPlayer>(*game);
    }
    void TearDown() override {
        player.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    json Key(const std::string& name) { return game->Send({{"cmd", "key"}, {"key", name}}); }
    json Type(const std::string& text) { return game->Send({{"cmd", "key"}, {"text", text}}); }
    bool Shown(const std::string& path) { return player->Shown(path); }
    int MaxLevel() {
        json saved = game->Send({{"cmd", "getPref"}, {"key", "MaxLevel"}});
        return saved["present"] == true ? saved["value"].get<int>() : 0;
    }

    // Types every word left on the board, each ended with Enter.
    void TypeLevel(int level) {
        json board = player->SettledBoard();
        ASSERT_EQ(board["ok"], true) << "level " << level << ": " << board.dump();
        const std::vector<std::string> words = board["words"];
        ASSERT_FALSE(words.empty());
        for (const std::string& word : words) {
            json answer = Type(word);
            ASSERT_EQ(answer["ok"], true) << answer.dump();
            Key("Return");
            json after = game->Send({{"cmd", "board"}});
            if (after["ok"] != true) break;  // the last word ends the level
            for (auto& left : after["words"])
                EXPECT_NE(left.get<std::string>(), word) << "level " << level << ": typed " << word;
            player->Advance(0.4);
        }
    }

    // Enter on whatever dialog comes up until the next level's board is there.
    void AnswerWithEnter(int level) {
        for (int step = 0; step < 120; ++step) {
            player->Advance(0.5);
            json board = game->Send({{"cmd", "board"}});
            bool dialog =
                Shown("WinDialog") || Shown("RewardDialog(Clone)") || Shown("EndPigBankDialog(Clone)");
            if (!dialog && board["ok"] == true && !board["words"].empty() && MaxLevel() == level) return;
            if (Shown("WinDialog/Root/BtnNextLevel") || Shown("RewardDialog(Clone)")) Key("Return");
        }
        FAIL() << "level " << level + 1 << " did not come up";
    }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<BoardPlayer> player;
};

TEST_F(KeyboardPlayTest, WinsTheFirstFiveLevelsWithKeysOnly) {
    // No advert between levels: the keyboard player is not testing the ad network.
    game->Send({{"cmd", "ads"}, {"interstitial", false}});
    player->Advance(5);
    ASSERT_TRUE(Shown("MapScene(Clone)") || Shown("MapScene")) << "a fresh install opens on the map";
    // The map's first tutorial waits for a touch of level 1, which opens its dialog.
    ASSERT_TRUE(player->FinishTutorial());
    player->Advance(1.5);
    EXPECT_EQ(Key("Return")["taken"][0], true);
    player->Advance(3);
    for (int level = 1; level <= 5; ++level) {
        // The first level's tutorial follows the typed letters; the prop tutorials of the next
        // levels wait for a touch of their button.
        if (level > 1) ASSERT_TRUE(player->FinishTutorial());
        TypeLevel(level);
        AnswerWithEnter(level);
        EXPECT_EQ(MaxLevel(), level);
    }
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

TEST_F(KeyboardPlayTest, KeyCommandRejectsWhatNoKeyboardSends) {
    for (const char* line :
         {R"({"cmd":"key"})", R"({"cmd":"key","key":"NoSuchKey"})", R"({"cmd":"key","key":7})",
          R"({"cmd":"key","text":"a1"})", R"({"cmd":"key","keys":["A",3]})"}) {
        json answer = game->Send(std::string(line));
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    json ok = game->Send({{"cmd", "key"}, {"keys", {"Escape", "F11", "a"}}});
    EXPECT_EQ(ok["ok"], true);
    EXPECT_EQ(ok["taken"].size(), 3u);
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
