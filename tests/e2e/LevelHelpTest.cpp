#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// A player who has played the first four levels from a fresh install, where the tutorials
// unlocked every prop button, replays level 2: a letter hint, a ball hint, the dictionary on a
// found word, then the menu and home to the map.
class LevelHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string save = (dir / "save.db").string();
        const std::vector<std::pair<std::string, std::string>> environment = {
            {"XDG_STATE_HOME", (dir / "state").string()},
            {"XDG_CONFIG_HOME", (dir / "config").string()},
            {"XDG_DATA_HOME", (dir / "data").string()}};
        {
            GameProcess first({"--headless", "--autoplay", "4", "--seed", "7", "--save", save},
                              (dir / "first.log").string(), environment);
            ASSERT_TRUE(first.Started());
            ASSERT_EQ(first.Wait(), 0) << "the bot plays the first four levels and their tutorials";
        }
        game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--level", "2", "--seed", "7", "--save", save},
            (dir / "stderr.log").string(), environment);
        ASSERT_TRUE(game->Started());
        player = std::make_unique<BoardPlayer>(*game);
    }
    void TearDown() override {
        player.reset();
        game.reset();
        std::filesystem::remove_all(dir);
    }

    int Gold() { return Pref("Prop_Money", 300); }
    int Pref(const char* key, int fallback) {
        json v = game->Send({{"cmd", "getPref"}, {"key", key}});
        return v["value"].is_number() ? v["value"].get<int>() : fallback;
    }
    // The path of the first active node called `name` (anywhere in the scene), or "".
    std::string PathOf(const std::string& name) {
        json tree = game->Send({{"cmd", "tree"}});
        std::string found;
        std::function<void(const json&, const std::string&)> walk = [&](const json& n,
                                                                        const std::string& at) {
            if (!found.empty() || n.value("activeInHierarchy", true) == false) return;
            const std::string path =
                at.empty() ? n["name"].get<std::string>() : at + "/" + n["name"].get<std::string>();
            if (n["name"] == name) {
                found = path;
                return;
            }
            if (n.contains("children"))
                for (auto& c : n["children"]) walk(c, path);
        };
        for (auto& root : tree["tree"]) walk(root, "");
        return found;
    }
    json TapPath(const std::string& path) { return game->Send({{"cmd", "tap"}, {"path", path}}); }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<BoardPlayer> player;
};

TEST_F(LevelHelpTest, HintsTheDictionaryAndTheMenuHome) {
    player->Advance(4);
    EXPECT_EQ(game->Send({{"cmd", "tutorial"}})["playing"], false) << "a replayed level's tutorial was shown";
    const std::string scene = "GameScene(Clone)/";
    ASSERT_TRUE(player->Shown(scene + "PropLayer/ButtonHintWord/Btn")) << "unlocked buttons show";
    ASSERT_TRUE(player->Shown(scene + "PropLayer/ButtonHintBall/Btn"));
    ASSERT_TRUE(player->Shown(scene + "PropLayer/ButtonRefresh/Btn"));
    // The tutorials' free hints were used in their tutorials: these are paid with gold.
    ASSERT_EQ(Pref("Prop_WordHint", 0), 0);
    ASSERT_EQ(Pref("Prop_BallHint", 0), 0);

    // A letter hint for gold: 30 spent, one letter flies into the panel.
    const int before = Gold();
    json tap = player->Tap(scene + "PropLayer/ButtonHintWord/Btn");
    EXPECT_EQ(tap["hit"], std::string(BoardPlayer::kMain) + scene + "PropLayer/ButtonHintWord/Btn")
        << tap.dump();
    player->Advance(1.5);
    EXPECT_EQ(Gold(), before - 30);

    // A ball hint: one ball gets its ring.
    player->Tap(scene + "PropLayer/ButtonHintBall/Btn");
    player->Advance(0.3);
    json board = player->SettledBoard();
    int hinted = 0;
    for (auto& ball : board["balls"]) hinted += ball["hint"] == true;
    EXPECT_EQ(hinted, 1);
    EXPECT_EQ(Gold(), before - 30 - 60);

    // A found word opens its dictionary entry.
    const std::string word = board["words"][0];
    ASSERT_TRUE(player->Spell(word));
    player->Advance(2);
    const std::string row = PathOf("Bg");
    ASSERT_FALSE(row.empty()) << "a found word shows its row";
    TapPath(row);
    player->Advance(0.6);
    ASSERT_TRUE(player->Shown("DictionartDialog(Clone)"));
    const std::string close = PathOf("BtnClose");
    ASSERT_FALSE(close.empty());
    TapPath(close);
    player->Advance(0.6);
    EXPECT_FALSE(player->Shown("DictionartDialog(Clone)"));

    // The menu, then home: the map comes up.
    player->Tap(scene + "BtnMenu");
    player->Advance(0.6);
    const std::string home = PathOf("BtnHome");
    ASSERT_FALSE(home.empty()) << "the menu offers home in a level";
    TapPath(home);
    ASSERT_TRUE(player->WaitFor("MapScene(Clone)", 5));
    player->Advance(3);
    EXPECT_TRUE(player->Shown("MapScene(Clone)")) << "and stays";
    EXPECT_FALSE(player->Shown("GameScene(Clone)"));
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
