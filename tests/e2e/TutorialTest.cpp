#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMain = BoardPlayer::kMain;
constexpr const char* kScene = "GameScene(Clone)/";
constexpr int kFreshGold = 300;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh install of its own per test: save, settings, events.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lf-e2e-tutorial-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::pair<std::string, std::string>> Environment() const {
        return {{"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()}};
    }
    std::unique_ptr<GameProcess> Start(std::vector<std::string> args, const std::string& log) {
        args.insert(args.end(), {"--headless", "--seed", "5", "--save", (dir / "save.db").string()});
        auto game = std::make_unique<GameProcess>(args, (dir / log).string(), Environment());
        EXPECT_TRUE(game->Started());
        return game;
    }
    static json Pref(GameProcess& game, const std::string& key) {
        return game.Send({{"cmd", "getPref"}, {"key", key}})["value"];
    }
    static json Tutorial(GameProcess& game) { return game.Send({{"cmd", "tutorial"}}); }
    // The ball of the board showing `letter`.
    static json Ball(GameProcess& game, const std::string& letter) {
        const json board = game.Send({{"cmd", "board"}});
        for (auto& ball : board["balls"])
            if (ball["text"] == letter) return ball;
        return nullptr;
    }
    static bool Selected(GameProcess& game, const std::string& letter) {
        json ball = Ball(game, letter);
        return ball.is_object() && ball["selected"] == true;
    }
    static std::string Name(const json& path) {
        const std::string p = path.is_string() ? path.get<std::string>() : "";
        return p.substr(p.rfind('/') + 1);
    }

    fs::path dir;
};

// A new player: the map's first tutorial leads into level 1, whose tutorial dims the screen,
// lifts the first ball of OWL into the guide mask's hole with its hint above, takes taps
// outside the hole and lets the hole's ball through, letter by letter; then it is over for
// good, also after a restart.
TEST_F(TutorialTest, LevelOneTeachesTappingTheBallsInOrderOncePerInstall) {
    {
        auto game = Start({"--driver"}, "first.log");
        BoardPlayer player(*game);
        ASSERT_TRUE(player.WaitFor("MapScene(Clone)", 5));
        player.Advance(1.5);
        json map = Tutorial(*game);
        ASSERT_EQ(map["type"], "TouchLevel1") << map.dump();
        game->Send({{"cmd", "tap"}, {"x", map["target"]["x"]}, {"y", map["target"]["y"]}});
        ASSERT_TRUE(player.WaitFor("LvDialog(Clone)/Root/BtnPlay", 3));
        player.Advance(0.8);
        player.Tap("LvDialog(Clone)/Root/BtnPlay");
        ASSERT_TRUE(player.WaitFor("GameScene(Clone)", 4));

        // The title, the balls, then the first step over the first ball.
        player.Advance(4.5);
        json step = Tutorial(*game);
        ASSERT_EQ(step["playing"], true) << step.dump();
        EXPECT_EQ(Pref(*game, "TutorialsLevel0"), 1) << "saved as the script starts";
        EXPECT_EQ(step["type"], "HintBall");
        EXPECT_EQ(step["hint"], "Tap the balls in order to spell a word.");
        json mask =
            game->Send({{"cmd", "find"}, {"path", kMain + std::string(kScene) + "TutorialsObject/Mask"}});
        EXPECT_EQ(mask["node"]["activeInHierarchy"], true);
        EXPECT_GT(mask["node"]["alpha"].get<double>(), 0) << "the screen is dimmed";
        EXPECT_FALSE(player.Shown(kScene + std::string("PropLayer/ButtonHintWord")))
            << "no prop button before its own tutorial";

        const std::string word = game->Send({{"cmd", "board"}})["words"][0];
        ASSERT_EQ(word, "OWL");
        for (size_t i = 0; i < word.size(); ++i) {
            const std::string letter(1, word[i]);
            SCOPED_TRACE("letter " + letter);
            step = Tutorial(*game);
            ASSERT_EQ(step["type"], "HintBall");
            ASSERT_TRUE(step["target"].is_object());
            EXPECT_EQ(step["target"]["path"], Ball(*game, letter)["path"]) << "the ball is lifted";
            EXPECT_NE(step["target"]["path"].get<std::string>().find("/TutorialsObject/"), std::string::npos);
            // A tap on another ball, outside the hole: the mask takes it.
            if (i + 1 < word.size()) {
                const std::string other(1, word[i + 1]);
                json ball = Ball(*game, other);
                json blocked = game->Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
                EXPECT_EQ(blocked["hit"], kMain + std::string(kScene) + "TutorialsObject/Mask");
                EXPECT_FALSE(Selected(*game, other));
                EXPECT_EQ(Tutorial(*game)["step"], step["step"]) << "and the script waits";
            }
            // The hole's ball takes the tap and the script goes on.
            json through =
                game->Send({{"cmd", "tap"}, {"x", step["target"]["x"]}, {"y", step["target"]["y"]}});
            EXPECT_EQ(Name(through["hit"]), Name(step["target"]["path"])) << through.dump();
            if (i + 1 < word.size()) EXPECT_TRUE(Selected(*game, letter));
        }
        player.Advance(0.5);
        EXPECT_EQ(Tutorial(*game)["playing"], false);
        EXPECT_FALSE(player.Shown(kScene + std::string("TutorialsObject/Mask")));
        EXPECT_TRUE(game->Send({{"cmd", "board"}})["words"].empty()) << "the taps spelled the word";
        EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game->Wait(), 0);
    }
    // Back in level 1 after a restart: no tutorial.
    auto game = Start({"--driver", "--level", "1"}, "second.log");
    BoardPlayer player(*game);
    player.Advance(5);
    EXPECT_EQ(Tutorial(*game)["playing"], false);
    EXPECT_FALSE(player.Shown(kScene + std::string("TutorialsObject/Mask")));
    EXPECT_EQ(Pref(*game, "TutorialsLevel0"), 1);
    game->Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
}

// The flag is saved before the first step: a kill in the middle of the script does not bring
// it back.
TEST_F(TutorialTest, AScriptCutShortByAKillIsNotShownAgain) {
    {
        auto game = Start({"--driver", "--level", "1"}, "first.log");
        game->Send({{"cmd", "advance"}, {"seconds", 4.5}});
        json step = Tutorial(*game);
        ASSERT_EQ(step["type"], "HintBall") << step.dump();
        game->Send({{"cmd", "tap"}, {"x", step["target"]["x"]}, {"y", step["target"]["y"]}});
        ASSERT_EQ(Tutorial(*game)["step"], step["step"].get<int>() + 1) << "the second ball's step";
        game->Kill(SIGKILL);
        EXPECT_EQ(game->Wait(), 128 + SIGKILL);
    }
    auto game = Start({"--driver", "--level", "1"}, "second.log");
    game->Send({{"cmd", "advance"}, {"seconds", 5}});
    EXPECT_EQ(Tutorial(*game)["playing"], false);
    EXPECT_EQ(Pref(*game, "TutorialsLevel0"), 1);
    // The level plays as any other.
    BoardPlayer player(*game);
    EXPECT_TRUE(player.PlayLevel());
    game->Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
}

// A script cut short before its unlock step would leave its feature locked for good (it is not
// shown again): the next visit to its level unlocks what it missed, with the free hint.
TEST_F(TutorialTest, AFeatureWhoseTutorialWasCutShortBeforeItsUnlockComesOnTheNextVisit) {
    {
        auto game = Start({"--driver", "--level", "2"}, "first.log");
        game->Send({{"cmd", "advance"}, {"seconds", 2.8}});
        ASSERT_EQ(Tutorial(*game)["type"], "Delay") << "before its unlock step";
        EXPECT_EQ(Pref(*game, "UnlockFunction"), nullptr);
        game->Kill(SIGKILL);
        EXPECT_EQ(game->Wait(), 128 + SIGKILL);
    }
    auto game = Start({"--driver", "--level", "2"}, "second.log");
    BoardPlayer player(*game);
    player.Advance(4.5);
    EXPECT_EQ(Tutorial(*game)["playing"], false);
    EXPECT_TRUE(player.Shown(kScene + std::string("PropLayer/ButtonHintWord/Btn")));
    EXPECT_EQ(Pref(*game, "UnlockFunction"), R"(["HintWord"])");
    EXPECT_EQ(Pref(*game, "Prop_WordHint"), 1);
    game->Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
}

// From a fresh install the bot plays up to the level where a prop unlocks: its tutorial shows
// the button, lifted over the dim layer, and the bot touches it; the use is paid with the
// hint the unlock gave (the badge goes back to 0 and no gold is spent), and the button stays in
// the level menu from then on.
TEST_F(TutorialTest, TheBotMeetsEachPropInItsTutorialAndUsesItOnceForFree) {
    struct Case {
        int level;
        const char* feature;
        const char* button;
        const char* useEvent;
        const char* prop;  // the hint the unlock gives, none for the free refresh
    };
    const Case cases[] = {
        {2, "HintWord", "ButtonHintWord", "PropsLetterUse_Times", "Prop_WordHint"},
        {3, "HintBall", "ButtonHintBall", "PropsBalluse_Times", "Prop_BallHint"},
        {4, "Refresh", "ButtonRefresh", "PropsRefreshUse_Times", nullptr},
    };
    // Gold moves by the chest bar's rewards (50 at each chest level won) and the day's sign-in,
    // which opens on the map from level 3 and the bot claims plainly.
    json info =
        json::parse(ReadAll(fs::path(LETTERFALL_RESOURCES_DIR) / "Json/map_info.json"), nullptr, false);
    json signIn =
        json::parse(ReadAll(fs::path(LETTERFALL_RESOURCES_DIR) / "Json/SignIn.json"), nullptr, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto bot = Start({"--autoplay", std::to_string(c.level)}, "bot.log");
        ASSERT_EQ(bot->Wait(), 0);
        const std::string log = ReadAll(dir / "bot.log");
        const std::string lifted = std::string(kScene) + "TutorialsObject/" + c.button;
        const size_t touched = log.find("touches " + std::string(kMain) + lifted);
        ASSERT_NE(touched, std::string::npos) << "the bot touches the lifted button\n" << log;
        EXPECT_GT(touched, log.find("autoplay: won level " + std::to_string(c.level - 1) + "\n"))
            << "in level " << c.level;

        int uses = 0;
        std::istringstream events(ReadAll(dir / "state" / "letterfall" / "events.jsonl"));
        for (std::string line; std::getline(events, line);)
            uses += json::parse(line, nullptr, false).value("name", "") == c.useEvent;
        EXPECT_EQ(uses, 1) << "used once, in its tutorial";

        auto game = Start({"--driver", "--level", std::to_string(c.level)}, "after.log");
        BoardPlayer player(*game);
        player.Advance(4.5);
        EXPECT_EQ(Tutorial(*game)["playing"], false);
        EXPECT_TRUE(player.Shown(kScene + std::string("PropLayer/") + c.button + "/Btn")) << "it stays";
        json unlocked = json::parse(Pref(*game, "UnlockFunction").get<std::string>());
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), c.feature), unlocked.end()) << unlocked.dump();
        if (c.prop) EXPECT_EQ(Pref(*game, c.prop), 0) << "the free hint was the one used";
        const int maxLevel = Pref(*game, "MaxLevel").is_number() ? Pref(*game, "MaxLevel").get<int>() : 0;
        int chestGold = 0;
        for (const json& level : info["chest"]) chestGold += level.get<int>() <= maxLevel ? 50 : 0;
        const json box = Pref(*game, "SignIn_Num");
        if (box.is_number() && box.get<int>() > 0) {
            const std::string reward = signIn[box.get<int>() - 1]["reward"];
            if (reward.rfind("0|", 0) == 0) chestGold += std::stoi(reward.substr(2));
        }
        const json gold = Pref(*game, "Prop_Money");  // absent until it first changes
        EXPECT_EQ(gold.is_number() ? gold.get<int>() : kFreshGold, kFreshGold + chestGold)
            << "no gold went on the hint";
        game->Send({{"cmd", "quit"}});
        EXPECT_EQ(game->Wait(), 0);
    }
}

// The banner comes with the level after the one its threshold names, never before, and the
// level's field and buttons stand clear of it.
TEST_F(TutorialTest, TheBannerShowsFromItsLevelAndLeavesEveryBallAndButtonTappable) {
    json cfg =
        json::parse(ReadAll(fs::path(LETTERFALL_RESOURCES_DIR) / "Json/Configurer.json"), nullptr, false);
    const int threshold = static_cast<int>(cfg["nBannerCondition"].get<double>());
    // The bot wins the levels before the threshold's.
    auto bot = Start({"--autoplay", std::to_string(threshold - 1)}, "bot.log");
    ASSERT_EQ(bot->Wait(), 0);

    auto game = Start({"--driver"}, "driver.log");
    BoardPlayer player(*game);
    auto startNext = [&] {
        ASSERT_TRUE(player.WaitFor("MapScene(Clone)/BtnStart", 6));
        player.Advance(3);
        if (player.Shown("LvDialog(Clone)/Root/BtnPlay"))
            player.Tap("LvDialog(Clone)/Root/BtnPlay");
        else
            player.Tap("MapScene(Clone)/BtnStart");
        ASSERT_TRUE(player.WaitFor("GameScene(Clone)", 4));
        player.Advance(5);
    };
    startNext();
    EXPECT_EQ(Pref(*game, "MaxLevel"), threshold - 1);
    EXPECT_EQ(game->Send({{"cmd", "ads"}})["banner"], false) << "not in level " << threshold;
    // The win dialog hands out what its bars fill, then offers the way back to the map.
    auto winAndGoBack = [&] {
        ASSERT_TRUE(player.PlayLevel());
        ASSERT_TRUE(player.WaitFor("WinDialog", 8));
        for (int step = 0; step < 40 && !player.Shown("WinDialog/Root/BtnNextLevel"); ++step) {
            if (player.Shown("RewardDialog(Clone)")) {
                player.Advance(0.8);
                player.Tap(player.Shown("RewardDialog(Clone)/Root/BtnReceive")
                               ? "RewardDialog(Clone)/Root/BtnReceive"
                               : "RewardDialog(Clone)/Root/BtnReceiveUnderline");
            }
            player.Advance(0.25);
        }
        player.Advance(1.2);
        player.Tap("WinDialog/Root/BtnReward");
        player.Advance(1);
    };
    winAndGoBack();

    startNext();
    EXPECT_EQ(Pref(*game, "MaxLevel"), threshold);
    ASSERT_EQ(game->Send({{"cmd", "ads"}})["banner"], true) << "shown in level " << threshold + 1;
    json board = player.SettledBoard();
    ASSERT_FALSE(board["balls"].empty());
    for (auto& ball : board["balls"]) {
        SCOPED_TRACE(ball.dump());
        for (int twice = 0; twice < 2; ++twice) {  // the second tap lets it go again
            json tap = game->Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
            EXPECT_EQ(tap["hit"], ball["path"]);
        }
    }
    for (const std::string path : {"PropLayer/ButtonHintWord/Btn", "PropLayer/ButtonHintBall/Btn",
                                   "PropLayer/ButtonRefresh/Btn", "WordStorage"}) {
        json tap = player.Tap(kScene + path);
        EXPECT_EQ(tap["hit"], kMain + std::string(kScene) + path) << tap.dump();
        player.Advance(1.2);
    }
    // The jar opened its dialog: closed, the level is won and left for the map.
    ASSERT_TRUE(player.Shown("BonusWordDialog(Clone)"));
    const json tree = game->Send({{"cmd", "tree"}});
    std::string close;
    std::function<void(const json&, const std::string&)> walk = [&](const json& n, const std::string& at) {
        const std::string path =
            at.empty() ? n["name"].get<std::string>() : at + "/" + n["name"].get<std::string>();
        if (close.empty() && n["name"] == "BtnClose" && path.find("BonusWordDialog") != std::string::npos)
            close = path;
        if (n.contains("children"))
            for (auto& c : n["children"]) walk(c, path);
    };
    for (auto& root : tree["tree"]) walk(root, "");
    ASSERT_FALSE(close.empty());
    game->Send({{"cmd", "tap"}, {"path", close}});
    player.Advance(0.8);
    winAndGoBack();
    EXPECT_EQ(game->Send({{"cmd", "ads"}})["banner"], false) << "hidden on the way to the map";
    game->Send({{"cmd", "quit"}});
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
