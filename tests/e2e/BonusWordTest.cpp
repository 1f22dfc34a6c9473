/*
 * Plays one level of the game in a child process through driver commands, spells a bonus word,
 * drops the process without a quit command, and starts a second one on the same save. What passes
 * between the two runs is the save file; the word itself is kept in the test so that it can be
 * spelled again. A word is turned into balls from the board reply, the balls are tapped at their
 * reported positions, and the result is read both from the counter on screen and from the saved
 * values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// Levels are 1-based here, but the content list and the saved key count from 0: level 2 is entry 1
// of the list and "WordStorage1" in the save.
constexpr int kLevel = 2;
const std::string kScene = "MainCanvas/MainRoot/GameScene(Clone)";
const std::string kCounter = kScene + "/WordStorage";

// The bonus words of a level as the shipped content lists them.
std::vector<std::string> BonusWordsOf(int level) {
    // A missing or malformed file parses to a discarded value instead of throwing, so the list
    // comes back empty and the test stops where it requires a word.
    std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/Json/cfg_level.json");
    json levels = json::parse(in, nullptr, false);
    if (!levels.is_array() || static_cast<int>(levels.size()) < level) return {};
    return levels[static_cast<size_t>(level - 1)].value("storages", std::vector<std::string>{});
}

// Balls spelling `word` in order, each used once; none when the board cannot spell it.
std::optional<std::vector<json>> Spell(const std::string& word, const json& balls) {
    std::vector<json> picked;
    std::vector<bool> used(balls.size(), false);
    // `at` moves on by the length of the ball taken, since a ball may carry several letters: with
    // balls "T" and "CA", "CAT" takes "CA" first (at = 2), then "T". The first unused match in
    // board order wins.
    for (size_t at = 0; at < word.size();) {
        bool found = false;
        for (size_t i = 0; i < balls.size() && !found; ++i) {
            const std::string letter = balls[i]["text"];
            // An empty text would match anywhere and add a ball that spells nothing. A ball longer
            // than the rest of the word does not match, because compare() stops at the word's end.
            if (used[i] || letter.empty() || word.compare(at, letter.size(), letter) != 0) continue;
            used[i] = true;
            picked.push_back(balls[i]);
            at += letter.size();
            found = true;
        }
        if (!found) return std::nullopt;
    }
    return picked;
}

// A found bonus word is saved the moment it is spelled: the game killed in the middle of the
// level and started again still knows it, does not count it twice and lists it in the dialog.
class BonusWordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side from sharing a save.
        dir = std::filesystem::temp_directory_path() /
              ("lf-bonus-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Both runs use the same save, seed and level; only the log name differs, so the second run
    // keeps the first one's log.
    std::unique_ptr<GameProcess> Start(const std::string& logName) {
        auto game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "7", "--save",
                                     (dir / "save.db").string(), "--level", std::to_string(kLevel)},
            (dir / logName).string());
        // The balls drop and settle; the level's tutorial (on the first visit) is followed.
        game->Send({{"cmd", "advance"}, {"seconds", 5}});
        EXPECT_TRUE(BoardPlayer(*game).FinishTutorial());
        return game;
    }
    static void TapBalls(GameProcess& game, const std::vector<json>& balls) {
        for (const json& ball : balls) game.Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
    }
    static json Pref(GameProcess& game, const std::string& key) {
        return game.Send({{"cmd", "getPref"}, {"key", key}})["value"];
    }
    static std::string CounterText(GameProcess& game) {
        json found = game.Send({{"cmd", "find"}, {"path", kCounter + "/Count"}});
        return found["node"]["text"].is_string() ? found["node"]["text"].get<std::string>() : "<none>";
    }

    std::filesystem::path dir;
};

TEST_F(BonusWordTest, AFoundBonusWordStaysFoundAfterTheGameIsKilledMidLevel) {
    std::string word;
    std::vector<json> balls;
    {
        auto game = Start("first.log");
        ASSERT_TRUE(game->Started());
        json board = game->Send({{"cmd", "board"}});
        ASSERT_EQ(board["ok"], true) << board.dump();
        const std::vector<std::string> targets = board["words"];
        // A bonus word the board can spell whose shorter beginnings count for nothing.
        const std::vector<std::string> bonus = BonusWordsOf(kLevel);
        for (const std::string& candidate : bonus) {
            auto counts = [&](const std::string& w) {
                return std::count(bonus.begin(), bonus.end(), w) +
                           std::count(targets.begin(), targets.end(), w) >
                       0;
            };
            bool prefixCounts = false;
            // Balls are tapped one by one, so a listed beginning could be reached before the whole
            // word and upset the expected count of 1. For "CARD" this checks "C", "CA" and "CAR",
            // not the word itself.
            for (size_t n = 1; n < candidate.size(); ++n) prefixCounts |= counts(candidate.substr(0, n));
            auto spelled = Spell(candidate, board["balls"]);
            if (prefixCounts || !spelled || std::count(targets.begin(), targets.end(), candidate)) continue;
            word = candidate;
            balls = *spelled;
            break;
        }
        ASSERT_FALSE(word.empty()) << board.dump();

        TapBalls(*game, balls);
        game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
        EXPECT_EQ(CounterText(*game), "1");
        EXPECT_EQ(Pref(*game, "PropBonusWord"), 1);
        // The value is saved as JSON text, hence the comparison with a dump: exactly one entry,
        // this word.
        EXPECT_EQ(Pref(*game, "WordStorage" + std::to_string(kLevel - 1)), json::array({word}).dump());
        // Leaving the block kills the game: no orderly shutdown.
    }

    auto game = Start("second.log");
    ASSERT_TRUE(game->Started());
    EXPECT_EQ(CounterText(*game), "1");
    json board = game->Send({{"cmd", "board"}});
    // Spelled afresh from this process's board, since the positions read in the first run belong
    // to a process that is gone.
    auto again = Spell(word, board["balls"]);
    ASSERT_TRUE(again.has_value()) << board.dump();
    TapBalls(*game, *again);
    game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
    EXPECT_EQ(Pref(*game, "PropBonusWord"), 1) << word << " counted twice";
    EXPECT_EQ(CounterText(*game), "1");

    // The counter's button opens the dialog with the word listed.
    json tap = game->Send({{"cmd", "tap"}, {"path", kCounter}});
    ASSERT_EQ(tap["ok"], true) << tap.dump();
    game->Send({{"cmd", "advance"}, {"seconds", 0.7}});
    json paths = game->Send({{"cmd", "findText"}, {"text", word}})["paths"];
    // The word may also appear outside the dialog, so only a path under the dialog's content
    // counts as listed.
    const bool listed = std::any_of(paths.begin(), paths.end(), [](const json& p) {
        return p.get<std::string>().find("BonusWordDialog(Clone)/Root/Page/Viewport/Content/") !=
               std::string::npos;
    });
    EXPECT_TRUE(listed) << paths.dump();
    json progress = game->Send({{"cmd", "findText"}, {"text", "1/10"}})["paths"];
    EXPECT_EQ(progress.size(), 1u) << progress.dump();
    // Unlike the first run, this one is asked to quit and must exit with status 0.
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

}  // namespace
