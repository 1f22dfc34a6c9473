#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFreshGold = 300;
constexpr const char* kClock = "2026-03-14 09:30:00";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ShippedJson(const std::string& file) {
    std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/Json/" + file);
    return json::parse(in, nullptr, false);
}

// Balls spelling `word` in order, each used once; none when the board cannot spell it.
std::optional<std::vector<json>> Spell(const std::string& word, const json& balls) {
    std::vector<json> picked;
    std::vector<bool> used(balls.size(), false);
    std::function<bool(size_t)> spell = [&](size_t at) {
        if (at == word.size()) return true;
        for (size_t i = 0; i < balls.size(); ++i) {
            const std::string letter = balls[i]["text"];
            if (used[i] || letter.empty() || word.compare(at, letter.size(), letter) != 0) continue;
            used[i] = true;
            picked.push_back(balls[i]);
            if (spell(at + letter.size())) return true;
            picked.pop_back();
            used[i] = false;
        }
        return false;
    };
    if (!spell(0)) return std::nullopt;
    return picked;
}

// Progress, gold and counts across killed and restarted games: every case starts from a fresh
// install in folders of its own, plays as a player does through the driver, and stops the game
// at a point of the flow (SIGKILL: nothing runs after it), then starts it again on the save.
class ProgressKillTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh("setup"); }
    void TearDown() override { fs::remove_all(dir); }

    void Fresh(const std::string& name) {
        if (!dir.empty()) fs::remove_all(dir);
        dir = fs::temp_directory_path() /
              ("lf-progress-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        run_ = 0;
    }
    std::vector<std::pair<std::string, std::string>> Environment() const {
        return {{"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()}};
    }
    fs::path Save() const { return dir / "save.db"; }
    fs::path EventsFile() const { return dir / "state" / "letterfall" / "events.jsonl"; }
    fs::path LogOf(int run) const { return dir / ("run-" + std::to_string(run) + ".log"); }
    std::string LastLog() const { return ReadAll(LogOf(run_)); }

    // The driver on this case's save; `extra` adds flags (--level N, another --clock).
    std::unique_ptr<GameProcess> Launch(std::vector<std::string> extra = {}, const char* clock = kClock) {
        std::vector<std::string> args{"--headless", "--driver", "--seed", "7",
                                      "--clock",    clock,      "--save", Save().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto game = std::make_unique<GameProcess>(args, LogOf(++run_).string(), Environment());
        EXPECT_TRUE(game->Started());
        return game;
    }
    // The bot wins `levels` levels from where the save stands, as a player would have.
    void Autoplay(int levels) {
        GameProcess bot({"--headless", "--autoplay", std::to_string(levels), "--seed", "5", "--clock", kClock,
                         "--save", Save().string()},
                        LogOf(++run_).string(), Environment());
        ASSERT_EQ(bot.Wait(), 0) << LastLog();
    }
    static json Pref(GameProcess& game, const std::string& key) {
        return game.Send({{"cmd", "getPref"}, {"key", key}})["value"];
    }
    static int IntPref(GameProcess& game, const std::string& key, int absent) {
        json v = Pref(game, key);
        return v.is_number_integer() ? v.get<int>() : absent;
    }
    // Every whole event line the game has written so far, of all its runs.
    std::vector<json> Events() const {
        std::vector<json> events;
        std::ifstream in(EventsFile());
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line, nullptr, false);
            if (e.is_object()) events.push_back(e);
        }
        return events;
    }
    int CountEvents(const std::string& name, std::optional<int> levelId = std::nullopt) const {
        int n = 0;
        for (const json& e : Events()) {
            if (e["name"] != name) continue;
            if (levelId && !(e["params"].is_object() && e["params"].value("Level_ID", -1) == *levelId))
                continue;
            ++n;
        }
        return n;
    }
    static void Kill(std::unique_ptr<GameProcess>& game) {
        game->Kill(SIGKILL);
        EXPECT_EQ(game->Wait(), 128 + SIGKILL);
        game.reset();
    }
    static void Quit(std::unique_ptr<GameProcess>& game) {
        EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game->Wait(), 0);
        game.reset();
    }
    // Spells every word of the level but the last, then the last one, and returns once its
    // last ball has been tapped.
    static bool PlayToTheLastWord(GameProcess& game) {
        BoardPlayer player(game);
        for (int attempt = 0; attempt < 60; ++attempt) {
            json board = player.SettledBoard();
            if (board["ok"] != true || board["words"].empty()) return false;
            const bool last = board["words"].size() == 1;
            if (!player.Spell(board["words"][0])) {
                player.Advance(0.5);
                continue;
            }
            if (last) {
                // The taps have run; the word is taken once the board lists no word left.
                return game.Send({{"cmd", "board"}})["words"].empty();
            }
            player.Advance(1);
        }
        return false;
    }

    fs::path dir;

private:
    int run_ = 0;
};

// The whole win is saved the moment the last word is found: the highest level, the piggy
// bank's share and the win's events, whatever instant the game dies at or is quit after it. A
// replay of the level afterwards pays only a replay's share.
TEST_F(ProgressKillTest, AWinIsSavedWholeTheMomentItsLastWordIsFound) {
    struct Case {
        const char* when;
        double after;  // seconds after the last word
        bool quit;     // a plain quit instead of a kill
    } cases[] = {
        {"with the last word", 0.0, false},          {"before the piggy bank", 1.0, false},
        {"while the piggy bank counts", 3.0, false}, {"quit while the piggy bank counts", 3.0, true},
        {"in the win dialog", 6.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Fresh(std::to_string(&c - cases));
        auto game = Launch({"--level", "1"});
        game->Send({{"cmd", "advance"}, {"seconds", 4}});
        ASSERT_TRUE(PlayToTheLastWord(*game)) << LastLog();
        if (c.after > 0) game->Send({{"cmd", "advance"}, {"seconds", c.after}});
        if (c.quit)
            Quit(game);
        else
            Kill(game);

        game = Launch();
        game->Send({{"cmd", "advance"}, {"seconds", 3}});
        EXPECT_EQ(IntPref(*game, "MaxLevel", 0), 1) << LastLog();
        const int bank = IntPref(*game, "PigBankGold", 0);
        EXPECT_TRUE(bank == 100 || bank == 110) << bank;
        EXPECT_EQ(CountEvents("Level_Victory", 1), 1);
        EXPECT_EQ(CountEvents("LevelGame_Complete"), 1);
        Quit(game);

        // The level again: a replay, which moves nothing on and pays half a share.
        game = Launch({"--level", "1"});
        game->Send({{"cmd", "advance"}, {"seconds", 4}});
        ASSERT_TRUE(PlayToTheLastWord(*game)) << LastLog();
        BoardPlayer player(*game);
        ASSERT_TRUE(player.WaitFor("WinDialog", 8));
        EXPECT_EQ(IntPref(*game, "MaxLevel", 0), 1);
        const int replayShare = IntPref(*game, "PigBankGold", 0) - bank;
        EXPECT_TRUE(replayShare == 50 || replayShare == 55) << replayShare;
        EXPECT_EQ(CountEvents("Level_Victory", 1), 2);
        Quit(game);
    }
}

// The bot's three wins are all saved when it exits after the third one's last word.
TEST_F(ProgressKillTest, AutoplayOfThreeLevelsEndsWithThreeLevelsSaved) {
    Autoplay(3);
    auto game = Launch();
    EXPECT_EQ(IntPref(*game, "MaxLevel", 0), 3);
    EXPECT_EQ(CountEvents("Level_Victory"), 3);
    Quit(game);
}

// A win that fills the chest bar or the theme bar owes its reward from the moment it is saved:
// a game killed before the reward is claimed pays it at the next start, once.
TEST_F(ProgressKillTest, ARewardTheWinOwesIsPaidAtTheNextStartExactlyOnce) {
    const json info = ShippedJson("map_info.json");
    const json themes = ShippedJson("cfg_theme.json");
    ASSERT_TRUE(info.is_object() && info["chest"].is_array() && !info["chest"].empty());
    const int chestLevel = info["chest"][0];
    int themeLevel = 0, themeNumber = 0;
    for (const json& t : themes)
        if (t.value("complete", 0) > 0) {
            themeLevel = t["complete"];
            themeNumber = t["themeIndex"];
            break;
        }
    ASSERT_GT(themeLevel, 0);
    auto chestGold = [&info](int level) {
        for (const json& mark : info["chest"])
            if (mark == level) return 50;
        return 0;
    };
    struct Case {
        const char* when;
        int level;
        bool waitForReward;  // killed with the reward dialog open, else with the last word
        int gold;            // what the chest pays
        int theme;           // the theme it unlocks
    } cases[] = {
        {"chest, with the last word", chestLevel, false, 50, 0},
        {"chest, its reward dialog open", chestLevel, true, 50, 0},
        {"theme, its reward dialog open", themeLevel, true, chestGold(themeLevel), themeNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Fresh(std::to_string(&c - cases));
        Autoplay(c.level - 1);
        auto game = Launch({"--level", std::to_string(c.level)});
        const int gold = IntPref(*game, "Prop_Money", kFreshGold);
        game->Send({{"cmd", "advance"}, {"seconds", 4}});
        ASSERT_TRUE(PlayToTheLastWord(*game)) << LastLog();
        if (c.waitForReward) {
            BoardPlayer player(*game);
            ASSERT_TRUE(player.WaitFor("RewardDialog(Clone)", 12)) << LastLog();
        }
        Kill(game);

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1) + " after the kill");
            game = Launch();
            game->Send({{"cmd", "advance"}, {"seconds", 3}});
            EXPECT_EQ(IntPref(*game, "MaxLevel", 0), c.level);
            EXPECT_EQ(IntPref(*game, "Prop_Money", kFreshGold), gold + c.gold) << LastLog();
            if (c.theme) {
                json unlocked = json::parse(Pref(*game, "UnlockTheme").get<std::string>(), nullptr, false);
                EXPECT_EQ(unlocked.value(std::to_string(c.theme), false), true) << unlocked.dump();
            }
            Quit(game);
        }
    }
}

// A bonus word found, and the bonus-word reward claimed, are saved whole: the game killed
// right after any one commit of either flow holds all of it or none of it.
TEST_F(ProgressKillTest, ABonusWordFoundOrClaimedIsSavedWholeAfterAnyCommit) {
    const int level = 2;
    const json levels = ShippedJson("cfg_level.json");
    ASSERT_TRUE(levels.is_array());
    const std::vector<std::string> bonus = levels[level - 1].value("storages", std::vector<std::string>{});
    const std::vector<std::string> targets = levels[level - 1].value("words", std::vector<std::string>{});
    auto counts = [&](const std::string& w) {
        return std::count(bonus.begin(), bonus.end(), w) + std::count(targets.begin(), targets.end(), w) > 0;
    };
    // Bonus words the board can spell whose shorter beginnings count for nothing.
    auto spellable = [&](const json& balls) {
        std::vector<std::string> words;
        for (const std::string& w : bonus) {
            bool prefix = false;
            for (size_t n = 1; n < w.size(); ++n) prefix |= counts(w.substr(0, n));
            if (!prefix && Spell(w, balls)) words.push_back(w);
        }
        return words;
    };
    auto spellOne = [&](GameProcess& game, const std::string& word) {
        BoardPlayer player(game);
        json board = player.SettledBoard();
        auto balls = Spell(word, board["balls"]);
        if (!balls) return false;
        for (const json& b : *balls) game.Send({{"cmd", "tap"}, {"x", b["x"]}, {"y", b["y"]}});
        game.Send({{"cmd", "advance"}, {"seconds", 0.6}});
        // A word the player goes on from stays selected: its first ball lets go of it.
        json after = game.Send({{"cmd", "board"}});
        if (!after.is_object() || !after["balls"].is_array()) return true;  // killed
        for (const json& b : after["balls"])
            if (b["selected"] == true) {
                game.Send({{"cmd", "tap"}, {"x", (*balls)[0]["x"]}, {"y", (*balls)[0]["y"]}});
                game.Send({{"cmd", "advance"}, {"seconds", 0.3}});
                break;
            }
        return true;
    };
    const std::string found = "WordStorage" + std::to_string(level - 1);
    auto listed = [&](GameProcess& game) {
        json v = Pref(game, found);
        json list = v.is_string() ? json::parse(v.get<std::string>(), nullptr, false) : json::array();
        return list.is_array() ? static_cast<int>(list.size()) : -1;
    };

    for (int afterCommits : {1, 2}) {
        SCOPED_TRACE("finding, killed after commit " + std::to_string(afterCommits));
        Fresh("find-" + std::to_string(afterCommits));
        auto game = Launch({"--level", std::to_string(level)});
        game->Send({{"cmd", "advance"}, {"seconds", 5}});
        BoardPlayer player(*game);
        ASSERT_TRUE(player.FinishTutorial()) << "the level's tutorial, on a fresh install";
        const auto words = spellable(player.SettledBoard()["balls"]);
        ASSERT_FALSE(words.empty());
        ASSERT_EQ(game->Send({{"cmd", "crash"}, {"afterCommits", afterCommits}})["ok"], true);
        spellOne(*game, words[0]);
        game->Send({{"cmd", "advance"}, {"seconds", 1}});
        game->Wait();
        game.reset();

        game = Launch({"--level", std::to_string(level)});
        EXPECT_EQ(IntPref(*game, "PropBonusWord", 0), listed(*game)) << "the count and the list disagree";
        EXPECT_EQ(listed(*game), 1);
        Quit(game);
    }

    for (int afterCommits : {1, 2}) {
        SCOPED_TRACE("claiming, killed after commit " + std::to_string(afterCommits));
        Fresh("claim-" + std::to_string(afterCommits));
        auto game = Launch({"--level", std::to_string(level)});
        game->Send({{"cmd", "advance"}, {"seconds", 5}});
        BoardPlayer player(*game);
        ASSERT_TRUE(player.FinishTutorial()) << "the level's tutorial, on a fresh install";
        const auto words = spellable(player.SettledBoard()["balls"]);
        ASSERT_GE(words.size(), 10u);
        // A tap on a ball still rolling misses: such a word is tried again.
        for (size_t i = 0, tries = 0; IntPref(*game, "PropBonusWord", 0) < 10 && tries < 3 * words.size();
             ++tries)
            if (spellOne(*game, words[i]) && IntPref(*game, "PropBonusWord", 0) == static_cast<int>(i) + 1)
                ++i;
        ASSERT_EQ(IntPref(*game, "PropBonusWord", 0), 10);
        const std::string counter = "GameScene(Clone)/WordStorage";
        ASSERT_EQ(player.Tap(counter)["ok"], true);
        game->Send({{"cmd", "advance"}, {"seconds", 0.8}});
        ASSERT_TRUE(player.Shown("BonusWordDialog(Clone)/Root/ButtonClaim"));
        ASSERT_EQ(game->Send({{"cmd", "crash"}, {"afterCommits", afterCommits}})["ok"], true);
        player.Tap("BonusWordDialog(Clone)/Root/ButtonClaim");
        game->Send({{"cmd", "advance"}, {"seconds", 3}});
        game->Wait();
        game.reset();

        game = Launch({"--level", std::to_string(level)});
        const int gold = IntPref(*game, "Prop_Money", kFreshGold);
        const int count = IntPref(*game, "PropBonusWord", 0);
        const bool claimed = IntPref(*game, "bFirstClaimBonusWord", 0) == 1;
        // Before the claim, or all of it.
        if (claimed) {
            EXPECT_EQ(gold, kFreshGold + 100);
            EXPECT_EQ(count, 0);
        } else {
            EXPECT_EQ(gold, kFreshGold);
            EXPECT_EQ(count, 10);
        }
        EXPECT_EQ(listed(*game), 10);
        Quit(game);
    }
}

// What a save holds that no play could have put there is read as the default, or clamped, with
// a warning, and the game plays on from it. The values are written straight into the save file.
class BadSavedValueTest : public ProgressKillTest {
protected:
    void Store(const std::vector<std::pair<std::string, long long>>& ints) {
        // A first start creates the save as the game makes it.
        auto game = Launch();
        Quit(game);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
        for (const auto& [key, value] : ints) {
            sqlite3_stmt* set = nullptr;
            ASSERT_EQ(
                sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 1, ?2)", -1,
                                   &set, nullptr),
                SQLITE_OK)
                << sqlite3_errmsg(db);
            sqlite3_bind_text(set, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(set, 2, value);
            EXPECT_EQ(sqlite3_step(set), SQLITE_DONE) << sqlite3_errmsg(db);
            sqlite3_finalize(set);
        }
        sqlite3_close(db);
    }
};

TEST_F(BadSavedValueTest, OutOfRangeCountsReadAsTheirDefaultAndGoldSaturates) {
    // A purchase moves the count on from what the game read.
    struct Bought {
        const char* key;
        long long stored;
        const char* row;  // the store's row bought
        int after;
        const char* warning;
    } bought[] = {
        {"Prop_Money", -5, "Item1", kFreshGold + 600, "StorageMgr: \"Prop_Money\" holds -5, not a count"},
        {"Prop_Money", 2147483600LL, "Item1", INT_MAX, "StorageMgr: \"Prop_Money\" would pass 2147483647"},
        {"Prop_WordHint", -1, "Item2", 2, "StorageMgr: \"Prop_WordHint\" holds -1, not a count"},
    };
    for (const Bought& c : bought) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Fresh(std::string("buy-") + std::to_string(&c - bought));
        Store({{c.key, c.stored}});
        auto game = Launch();
        game->Send({{"cmd", "advance"}, {"seconds", 3}});
        ASSERT_EQ(game->Send({{"cmd", "store"}, {"next", "success"}, {"open", true}})["ok"], true);
        game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
        BoardPlayer player(*game);
        const std::string buy = std::string("StoreDialog(Clone)/Root/") + c.row + "/BtnBuy";
        ASSERT_EQ(player.Tap(buy)["hit"], std::string(BoardPlayer::kMain) + buy);
        game->Send({{"cmd", "advance"}, {"seconds", 2}});
        EXPECT_EQ(IntPref(*game, c.key, -1), c.after);
        Quit(game);
        const std::string log = LastLog();
        EXPECT_NE(log.find(c.warning), std::string::npos) << log;
    }

    // The piggy bank holds 0 to its capacity: anything else reads as empty, and a won level's
    // share is added to that.
    for (long long stored : {-40LL, 999999LL}) {
        SCOPED_TRACE("PigBankGold " + std::to_string(stored));
        Fresh("bank" + std::to_string(stored));
        Store({{"PigBankGold", stored}});
        Autoplay(1);
        const std::string log = LastLog();
        EXPECT_NE(log.find("StorageMgr: \"PigBankGold\" holds " + std::to_string(stored)), std::string::npos)
            << log;
        auto game = Launch();
        const int bank = IntPref(*game, "PigBankGold", -1);
        EXPECT_TRUE(bank == 100 || bank == 110) << bank;
        Quit(game);
    }
}

// "MaxLevel" beyond the shipped levels or below 0 is clamped at start-up: the bot then plays
// the level the clamped progress leads to, and its win is saved from there.
TEST_F(BadSavedValueTest, ProgressOutsideTheShippedLevelsIsClampedAtStartUp) {
    const json levels = ShippedJson("cfg_level.json");
    ASSERT_TRUE(levels.is_array());
    const int last = static_cast<int>(levels.size()) - 1;
    struct Case {
        long long stored;
        int played;  // 1-based
        int after;
    } cases[] = {{-5, 1, 1}, {100000, last + 1, last}, {static_cast<long long>(last) + 1, last + 1, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Fresh(std::to_string(&c - cases));
        Store({{"MaxLevel", c.stored}});
        Autoplay(1);
        const std::string log = LastLog();
        EXPECT_NE(log.find("StorageMgr: \"MaxLevel\" holds " + std::to_string(c.stored)), std::string::npos)
            << log;
        EXPECT_NE(log.find("autoplay: won level " + std::to_string(c.played) + "\n"), std::string::npos)
            << log;
        auto game = Launch();
        EXPECT_EQ(IntPref(*game, "MaxLevel", 0), c.after);
        Quit(game);
    }
}

// A saved moment further ahead than its own duration (left by one start with a wrong clock) is
// brought back to now plus that duration, so the feature opens within one duration on the right
// clock, and a clock moved back grants nothing a second time.
TEST_F(ProgressKillTest, ADailyMarkerLeftByAClockFarAheadIsTakenAsNow) {
    struct Start {
        const char* clock;
        int dailyEvents;  // "LoginDaily_Firstday" sent by this start
    } starts[] = {
        {"2026-03-14 09:30:00", 1},  // the first start
        {"2027-04-18 09:30:00", 1},  // the clock 400 days ahead
        {"2026-03-14 10:00:00", 0},  // the right clock again: the marker is due in a day
        {"2026-03-14 12:00:00", 0},  // later the same day: nothing twice
        {"2026-03-14 08:00:00", 0},  // the clock moved back: nothing twice
        {"2026-03-15 09:00:00", 1},  // a day after the moved-back start
        {"2026-03-15 09:30:00", 0},
    };
    int before = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.clock);
        auto game = Launch({}, s.clock);
        game->Send({{"cmd", "advance"}, {"seconds", 1}});
        Quit(game);
        const int now = CountEvents("LoginDaily_Firstday");
        EXPECT_EQ(now - before, s.dailyEvents);
        before = now;
    }
}

}  // namespace
