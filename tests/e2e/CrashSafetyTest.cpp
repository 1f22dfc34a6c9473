#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The save must survive the process dying at any instant: the bot plays twenty levels and
// the process is killed (SIGKILL, nothing runs after it) at a moment drawn from a fixed
// seed. After each kill the save is a sound database that kept its progress (and was not set
// aside as unusable), every line of the events file is whole, its gold is what the events
// say was paid, and the game starts from the save and plays on. Four chains of five kills,
// each chain on a fresh save of its own, make twenty kills.
constexpr int kKillsPerChain = 5;
constexpr int kLevelsPerRun = 20;
// Past the chosen win; a level takes tens of milliseconds in a release build, about a second
// in the sanitized one.
constexpr int kMostExtraMs = 60;
constexpr int kFreshGold = 300;

int Wins(const std::string& log) {
    int won = 0;
    for (size_t at = log.find("autoplay: won level"); at != std::string::npos;
         at = log.find("autoplay: won level", at + 1))
        ++won;
    return won;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game left in its save, read straight from SQLite (the "prefs" table of
// engine/storage/KeyValueStore: key, type 1 int / 2 float / 3 text, value).
struct SaveFile {
    std::string integrity;
    std::optional<int> maxLevel;
    std::optional<int> gold;
    std::string error;
};

SaveFile Inspect(const fs::path& path) {
    SaveFile save;
    if (!fs::exists(path)) {
        save.integrity = "ok";  // killed before the save was created: nothing to lose
        return save;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        save.error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return save;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!save.integrity.empty()) save.integrity += "; ";
            save.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    auto readInt = [&](const char* key) -> std::optional<int> {
        std::optional<int> value;
        sqlite3_stmt* get = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &get, nullptr) !=
            SQLITE_OK) {
            save.error = std::string("cannot read the prefs table: ") + sqlite3_errmsg(db);
            return value;
        }
        sqlite3_bind_text(get, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(get) == SQLITE_ROW) {
            if (sqlite3_column_int(get, 0) == 1)
                value = sqlite3_column_int(get, 1);
            else
                save.error = std::string(key) + " is not an integer";
        }
        sqlite3_finalize(get);
        return value;
    };
    // A kill before the first write leaves no table at all: nothing saved yet.
    sqlite3_stmt* table = nullptr;
    bool hasTable = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &table, nullptr) ==
        SQLITE_OK)
        hasTable = sqlite3_step(table) == SQLITE_ROW;
    sqlite3_finalize(table);
    if (hasTable) {
        save.maxLevel = readInt("MaxLevel");
        save.gold = readInt("Prop_Money");
    }
    sqlite3_close(db);
    return save;
}

std::vector<std::string> EventLines(const fs::path& events) {
    std::vector<std::string> lines;
    std::ifstream in(events);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Lines of the events file that are not whole events (cut by a kill, or two mixed).
std::vector<std::string> BrokenEventLines(const std::vector<std::string>& lines) {
    std::vector<std::string> broken;
    for (const std::string& line : lines) {
        json event = json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("name")) broken.push_back(line);
    }
    return broken;
}

// The levels whose win fills the win dialog's chest bar (a map chest's level, 1-based).
std::set<int> ChestLevels() {
    std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/Json/map_info.json");
    json info = json::parse(in, nullptr, false);
    std::set<int> levels;
    if (info.is_object() && info["chest"].is_array())
        for (const json& level : info["chest"])
            if (level.is_number_integer()) levels.insert(level.get<int>());
    return levels;
}

// What the events of one run say about gold. The bot claims every reward plainly (no
// doubling) and uses a hint only where a tutorial makes it, paid with the one the tutorial's
// unlock gave, so its gold moves by the win dialog's chest bar alone: a level won for the first
// time (its "Level_Victory" with the save's "MaxLevel" now past it) at a chest level pays
// kChestGold. Every event of a feature that moves gold in any other way is listed instead:
// should the bot ever reach one, this account no longer covers its play and says so.
constexpr int kChestGold = 50;
// The levels (1-based) whose tutorial unlocks a hint and has it used once, for free.
const std::map<std::string, int> kTutorialHints = {{"Tips_Letter", 2}, {"Tips_Boll", 3}};

struct GoldAccount {
    int owed = 0;
    // The last first-time win of the run, when it filled the chest bar: a kill between
    // recording that win and the claim of its reward leaves the reward unpaid.
    std::optional<int> lastChestWin;
    std::vector<std::string> unaccounted;
};

GoldAccount Account(const std::vector<std::string>& lines, size_t from, int maxLevelBefore, int maxLevelAfter,
                    const std::set<int>& chestLevels) {
    static const std::set<std::string> kOtherGoldMovers = {
        "Tips_Letter",  "Tips_Boll", "Shoping_Commodity_Reward", "Pig_Bank_Reward", "LuckyWheel_Reward",
        "Daily_Reward", "Ads_Click"};
    GoldAccount account;
    std::set<int> paid;
    for (size_t i = from; i < lines.size(); ++i) {
        json event = json::parse(lines[i], nullptr, false);
        if (!event.is_object() || !event["name"].is_string()) continue;
        const std::string name = event["name"];
        const auto tutorial = kTutorialHints.find(name);
        const bool freeHint =
            tutorial != kTutorialHints.end() && event["params"]["Level_ID"] == tutorial->second;
        if (kOtherGoldMovers.count(name) && !freeHint) account.unaccounted.push_back(lines[i]);
        if (name != "Level_Victory" || !event["params"]["Level_ID"].is_number_integer()) continue;
        const int level = event["params"]["Level_ID"];
        const bool firstWin = level > maxLevelBefore && level <= maxLevelAfter && !paid.count(level);
        account.lastChestWin.reset();
        if (!firstWin || !chestLevels.count(level)) continue;
        paid.insert(level);
        account.owed += kChestGold;
        account.lastChestWin = level;
    }
    return account;
}

// One chain: a fresh save, then kill after kill, each followed by a run that plays on.
class CrashChain : public ::testing::Test {
protected:
    void Open(int chain) {
        chain_ = chain;
        dir = fs::temp_directory_path() /
              ("lf-crash-" + std::to_string(getpid()) + "-" + std::to_string(chain));
        fs::remove_all(dir);
        fs::create_directories(dir);
        save = dir / "save.db";
        events = dir / "state" / "letterfall" / "events.jsonl";
        ASSERT_FALSE(chestLevels_.empty()) << "map_info names no chest level";
    }
    // Every log a failure needs is in its message: nothing is left behind.
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::pair<std::string, std::string>> Environment() const {
        return {{"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()}};
    }

    // Everything a run, killed or not, may not break: `highest` is the highest MaxLevel and
    // `gold` the gold seen after the previous run; both move on to this run's.
    void CheckSave(const std::string& when, bool killed, int& highest, int& gold) {
        SCOPED_TRACE(when);
        SaveFile file = Inspect(save);
        ASSERT_TRUE(file.error.empty()) << file.error;
        EXPECT_EQ(file.integrity, "ok");
        const int maxLevel = file.maxLevel.value_or(0);
        EXPECT_GE(maxLevel, highest) << "MaxLevel went down";
        for (auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".recovered-"), std::string::npos)
                << "the save was set aside as unusable: " << entry.path();

        const std::vector<std::string> lines = EventLines(events);
        const std::vector<std::string> broken = BrokenEventLines(lines);
        EXPECT_TRUE(broken.empty()) << "a cut or mixed line in the events file: " << broken[0];

        // Gold is what the events of this run say was paid, to the coin; only the reward of
        // the chest bar a kill interrupted may be missing.
        const int goldNow = file.gold.value_or(kFreshGold);
        const GoldAccount account = Account(lines, eventsRead_, highest, maxLevel, chestLevels_);
        EXPECT_TRUE(account.unaccounted.empty())
            << "the bot reached a feature that moves gold, which this account does not cover: "
            << account.unaccounted[0];
        const int moved = goldNow - gold;
        if (killed && account.lastChestWin && moved == account.owed - kChestGold) {
            ++rewardsCut;
            std::printf("chain %d: the kill came between the win of level %d and the claim of its chest\n",
                        chain_, *account.lastChestWin);
        } else {
            EXPECT_EQ(moved, account.owed)
                << "gold " << gold << " -> " << goldNow << ", MaxLevel " << highest << " -> " << maxLevel;
        }
        EXPECT_GE(goldNow, 0);
        eventsRead_ = lines.size();
        highest = std::max(highest, maxLevel);
        gold = goldNow;
    }

    void RunChain(int kills) {
        std::mt19937 random(20261223u + static_cast<unsigned>(chain_));
        // A moment in the run whatever the build's speed: after a number of wins (none: in
        // start-up or the first level), then a little longer, into the win dialog, the
        // rewards or the next level's start.
        std::uniform_int_distribution<int> afterWins(0, kLevelsPerRun - 1);
        std::uniform_int_distribution<int> thenMs(0, kMostExtraMs);
        int highest = 0;
        int gold = kFreshGold;
        for (int kill = 0; kill < kills; ++kill) {
            const std::string seed = std::to_string(chain_ * 100 + kill + 1);
            bool killed = false;
            const int wins = afterWins(random);
            const int ms = thenMs(random);
            SCOPED_TRACE("kill " + std::to_string(kill + 1) + ", " + std::to_string(ms) + " ms after win " +
                         std::to_string(wins));
            {
                // A log of its own: the last run's must not be read before this one starts.
                fs::path log = dir / ("killed-" + std::to_string(kill) + ".log");
                GameProcess game({"--headless", "--autoplay", std::to_string(kLevelsPerRun), "--seed", seed,
                                  "--save", save.string()},
                                 log.string(), Environment());
                ASSERT_TRUE(game.Started());
                bool ended = false;
                while (!(ended = game.WaitFor(0.002)) && Wins(ReadAll(log)) < wins) {
                }
                if (!ended) ended = game.WaitFor(ms / 1000.0);
                if (ended) {
                    // All its levels done before the kill: a clean end is fine too.
                    EXPECT_EQ(game.Wait(), 0) << ReadAll(log);
                } else {
                    game.Kill(SIGKILL);
                    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
                }
                // Where the kill landed, for whoever reads the run (ctest -V).
                std::printf("chain %d, kill %d: %d ms after win %d, %d levels won in that run%s\n", chain_,
                            kill + 1, ms, wins, Wins(ReadAll(log)), ended ? " (ended first)" : "");
                killed = !ended;
            }
            CheckSave("after the kill", killed, highest, gold);
            if (HasFatalFailure()) return;

            // The game starts from what the kill left and plays on: the next level is the one
            // after the saved progress, and the bot wins it.
            fs::path log = dir / "after.log";
            GameProcess next({"--headless", "--autoplay", "1", "--seed", seed, "--save", save.string()},
                             log.string(), Environment());
            const int exitCode = next.Wait();
            const std::string text = ReadAll(log);
            EXPECT_EQ(exitCode, 0) << text;
            EXPECT_NE(text.find("storage: saving to \"" + save.string() + "\""), std::string::npos) << text;
            EXPECT_EQ(text.find("[error] storage:"), std::string::npos) << text;
            EXPECT_NE(text.find("autoplay: won level " + std::to_string(highest + 1) + "\n"),
                      std::string::npos)
                << "expected to play on at level " << highest + 1 << "\n"
                << text;
            CheckSave("after playing on", false, highest, gold);
            if (HasFatalFailure()) return;
        }
    }

    fs::path dir, save, events;
    int rewardsCut = 0;

private:
    int chain_ = 0;
    size_t eventsRead_ = 0;
    const std::set<int> chestLevels_ = ChestLevels();
};

class CrashSafetyTest : public CrashChain, public ::testing::WithParamInterface<int> {};

TEST_P(CrashSafetyTest, KillsAtRandomMomentsNeverLoseOrDamageTheSave) {
    Open(GetParam());
    RunChain(kKillsPerChain);
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashSafetyTest, ::testing::Range(0, 4));

}  // namespace
