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
// aside as unusable), every line of the events file is whole, and the save holds exactly what
// the events of the run record: "MaxLevel" one step per first win, the gold and the chest gold
// still owed to the coin, the piggy bank's shares, the bonus count of the words found, the
// themes passed, the daily challenges won (the bot takes the challenge when level 20 unlocks it)
// and the calendar's milestone gold. Then the game starts from the save and plays on. Four chains of five
// kills, each chain on a fresh save of its own, make twenty kills.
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
    std::optional<int> maxLevel, gold, pigBank, bonusWords, owedChestGold;
    // Bonus words found, over every level's "WordStorage<n>" list.
    int wordsFound = 0;
    std::map<int, int> wordsFoundIn;  // by 0-based level
    json unlockedThemes = json::object();
    // The challenge calendar: challenges won over its days, milestone rewards claimed.
    int challengesWon = 0, challengeRewards = 0;
    // Wins whose events were saved with them and not yet sent ("LevelWinEvents").
    json stagedWins = json::array();
    // The daily sign-in: the box due next and the day of the last claim.
    std::optional<int> signInNum;
    std::string signInTime;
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
    // A kill before the first write leaves no table at all: nothing saved yet.
    sqlite3_stmt* table = nullptr;
    bool hasTable = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'", -1, &table, nullptr) ==
        SQLITE_OK)
        hasTable = sqlite3_step(table) == SQLITE_ROW;
    sqlite3_finalize(table);
    sqlite3_stmt* rows = nullptr;
    if (hasTable &&
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
        save.error = std::string("cannot read the prefs table: ") + sqlite3_errmsg(db);
        hasTable = false;
    }
    while (hasTable && sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const int type = sqlite3_column_int(rows, 1);
        const unsigned char* raw = sqlite3_column_text(rows, 2);
        const std::string text = raw ? reinterpret_cast<const char*>(raw) : "";
        auto integer = [&](std::optional<int>& into) {
            if (type == 1)
                into = sqlite3_column_int(rows, 2);
            else
                save.error = key + " is not an integer";
        };
        if (key == "MaxLevel") integer(save.maxLevel);
        if (key == "Prop_Money") integer(save.gold);
        if (key == "PigBankGold") integer(save.pigBank);
        if (key == "PropBonusWord") integer(save.bonusWords);
        if (key == "OwedChestGold") integer(save.owedChestGold);
        if (key == "SignIn_Num") integer(save.signInNum);
        if (type != 3) continue;
        if (key == "SignIn_Time") save.signInTime = text;
        if (key == "UnlockTheme") save.unlockedThemes = json::parse(text, nullptr, false);
        if (key == "ChallengePrefs") {
            json calendar = json::parse(text, nullptr, false);
            if (!calendar.is_object()) {
                save.error = key + " is not an object";
                continue;
            }
            for (const json& s : calendar.value("status", json::array())) save.challengesWon += s.get<int>();
            save.challengeRewards = calendar.value("reward", 0);
        }
        if (key == "LevelWinEvents") save.stagedWins = json::parse(text, nullptr, false);
        if (key.rfind("WordStorage", 0) == 0) {
            json words = json::parse(text, nullptr, false);
            if (!words.is_array()) {
                save.error = key + " is not a list";
                continue;
            }
            save.wordsFound += static_cast<int>(words.size());
            save.wordsFoundIn[std::stoi(key.substr(11))] = static_cast<int>(words.size());
        }
    }
    sqlite3_finalize(rows);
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

// The theme number each theme level unlocks (the level is 1-based).
std::map<int, int> ThemeLevels() {
    std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/Json/cfg_theme.json");
    json themes = json::parse(in, nullptr, false);
    std::map<int, int> levels;
    if (themes.is_array())
        for (const json& t : themes)
            if (t.is_object() && t.value("complete", 0) > 0) levels[t["complete"]] = t.value("themeIndex", 0);
    return levels;
}

// The gold of each sign-in box ("0|50" pays 50 gold; a box of another good pays none).
std::vector<int> SignInGold() {
    std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/Json/SignIn.json");
    json days = json::parse(in, nullptr, false);
    std::vector<int> gold;
    if (days.is_array())
        for (const json& day : days) {
            const std::string reward = day.value("reward", "");
            gold.push_back(reward.rfind("0|", 0) == 0 ? std::stoi(reward.substr(2)) : 0);
        }
    return gold;
}

// The levels (1-based) whose tutorial unlocks a hint and has it used once, paid with the one
// the unlock gave: no gold moves.
const std::map<std::string, int> kTutorialHints = {{"Tips_Letter", 2}, {"Tips_Boll", 3}};

// What the events of one run (and the wins the save staged and has not sent yet) say about
// the save. The bot spends nothing (its tutorials' hints are free), claims every reward plainly (no doubling)
// and never claims the bonus-word reward, so its gold moves by the chest bar and the day's sign-in alone: a
// level won for the first time at a chest level pays kChestGold, owed from the win's save until its claim;
// the sign-in's claim pays its box, saved with the box and day it stamps (its "Daily_Reward" event follows
// the save, so a kill may leave a claim without its event, never an event without its claim). The bot
// declines the gift offer and never spins the wheel. Every event of a feature that moves gold in any other
// way is listed instead: should the bot ever reach one, this account no longer covers its play and says so.
constexpr int kChestGold = 50;
constexpr int kBankCapacity = 2000;

struct Win {
    int level = 0;  // 1-based
    int bonusWords = 0;
};

// The calendar's milestone gold, in order (the calendar dialog's layout).
const int kMilestoneGold[] = {50, 100, 150, 200};

struct Account {
    std::set<int> firstWins;  // 1-based
    // Challenges won, as (day, difficulty), 1-based; a win's event sent again counts once.
    std::set<std::pair<int, int>> challengeWins;
    std::vector<Win> wins;
    int chestGold = 0;
    int resent = 0;        // a win's events sent again after a kill (at least once, never lost)
    int dailyRewards = 0;  // plain sign-in claims the events record
    std::vector<std::string> unaccounted;
};

Account Tally(const std::vector<std::string>& lines, size_t from, const json& staged, int maxLevelBefore,
              const std::set<int>& chestLevels, const std::set<std::pair<int, int>>& challengesBefore) {
    static const std::set<std::string> kOtherGoldMovers = {
        "Tips_Letter",     "Tips_Boll",         "Shoping_Commodity_Reward",
        "Pig_Bank_Reward", "LuckyWheel_Reward", "Ads_Click"};
    Account account;
    auto add = [&](int level, int bonusWords) {
        if (level <= maxLevelBefore || account.firstWins.count(level)) {
            ++account.resent;
            return;
        }
        account.firstWins.insert(level);
        account.wins.push_back({level, bonusWords});
        if (chestLevels.count(level)) account.chestGold += kChestGold;
    };
    for (size_t i = from; i < lines.size(); ++i) {
        json event = json::parse(lines[i], nullptr, false);
        if (!event.is_object() || !event["name"].is_string()) continue;
        const std::string name = event["name"];
        const auto tutorial = kTutorialHints.find(name);
        const bool freeHint =
            tutorial != kTutorialHints.end() && event["params"]["Level_ID"] == tutorial->second;
        if (kOtherGoldMovers.count(name) && !freeHint) account.unaccounted.push_back(lines[i]);
        if (name == "ChallengeLevel_Victory") {
            const std::pair<int, int> won{event["params"].value("Date", 0), event["params"].value("Hard", 0)};
            if (!challengesBefore.count(won)) account.challengeWins.insert(won);
        }
        if (name == "Daily_Reward") {
            if (event["params"]["DailyType"] == "Free")
                ++account.dailyRewards;
            else
                account.unaccounted.push_back(lines[i]);
        }
        if (name != "Level_Victory" || !event["params"]["Level_ID"].is_number_integer()) continue;
        add(event["params"]["Level_ID"], event["params"].value("RewordWord", 0));
    }
    if (staged.is_array())
        for (const json& win : staged) {
            if (!win.is_object()) continue;
            if (win.value("challenge", false)) {
                const std::pair<int, int> won{win.value("day", -1) + 1, win.value("difficulty", -1) + 1};
                if (!challengesBefore.count(won)) account.challengeWins.insert(won);
                continue;
            }
            add(win.value("level", -1) + 1, win.value("rewordWord", 0));
        }
    return account;
}

// What one run left behind, carried on to the next.
struct Seen {
    int maxLevel = 0;
    int gold = kFreshGold;
    int owed = 0;
    int bank = 0;
    std::set<std::pair<int, int>> challengeWins;
    int challengeRewards = 0;
    int signInNum = 0;
    std::string signInTime;
};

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

    // Everything a run, killed or not, may not break, against the events of that run: the save
    // moves on exactly by the wins they record. `seen` is what the previous run left and moves
    // on to this run's.
    void CheckSave(const std::string& when, Seen& seen) {
        SCOPED_TRACE(when);
        SaveFile file = Inspect(save);
        ASSERT_TRUE(file.error.empty()) << file.error;
        EXPECT_EQ(file.integrity, "ok");
        const int maxLevel = file.maxLevel.value_or(0);
        for (auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".recovered-"), std::string::npos)
                << "the save was set aside as unusable: " << entry.path();

        const std::vector<std::string> lines = EventLines(events);
        const std::vector<std::string> broken = BrokenEventLines(lines);
        EXPECT_TRUE(broken.empty()) << "a cut or mixed line in the events file: " << broken[0];

        const Account account =
            Tally(lines, eventsRead_, file.stagedWins, seen.maxLevel, chestLevels_, seen.challengeWins);
        EXPECT_TRUE(account.unaccounted.empty())
            << "the bot reached a feature that moves gold, which this account does not cover: "
            << account.unaccounted[0];
        resent += account.resent;

        // "MaxLevel": one step for each first win the events record, none without one.
        std::set<int> steps;
        for (int level = seen.maxLevel + 1; level <= maxLevel; ++level) steps.insert(level);
        EXPECT_EQ(account.firstWins, steps) << "MaxLevel " << seen.maxLevel << " -> " << maxLevel;

        // The challenges: the calendar's progress moves on by the wins their events record.
        EXPECT_EQ(file.challengesWon - static_cast<int>(seen.challengeWins.size()),
                  static_cast<int>(account.challengeWins.size()))
            << "challenges won " << seen.challengeWins.size() << " -> " << file.challengesWon;
        // A milestone's gold is saved with its claim.
        int milestoneGold = 0;
        for (int i = seen.challengeRewards; i < file.challengeRewards && i < 4; ++i)
            milestoneGold += kMilestoneGold[i];

        // The day's sign-in: a claim stamps its day with the box it pays (within one calendar day,
        // as a chain runs, at most one claim); each plain "Daily_Reward" event has its claim saved.
        const int signInNum = file.signInNum.value_or(0);
        const bool claimed = file.signInTime != seen.signInTime;
        int signInGold = 0;
        if (claimed) {
            const int box = seen.signInNum == 6 && signInNum == 6 ? 6 : signInNum - 1;
            ASSERT_TRUE(box >= 0 && box < static_cast<int>(signInGold_.size())) << "box " << box;
            signInGold = signInGold_[box];
        }
        EXPECT_LE(account.dailyRewards, claimed ? 1 : 0) << "a sign-in event without its claim saved";

        // Gold and the chest gold still owed: the chest levels won, the milestones claimed and
        // the sign-in, to the coin.
        const int goldNow = file.gold.value_or(kFreshGold);
        const int owedNow = file.owedChestGold.value_or(0);
        EXPECT_EQ(goldNow + owedNow - seen.gold - seen.owed, account.chestGold + milestoneGold + signInGold)
            << "gold " << seen.gold << " -> " << goldNow << ", owed " << seen.owed << " -> " << owedNow
            << ", MaxLevel " << seen.maxLevel << " -> " << maxLevel;
        EXPECT_GE(goldNow, 0);
        // Only the last win of a run can owe its chest: every earlier one was claimed on the way,
        // and what a run owes is paid at the next start (unless that start is killed first).
        if (owedNow > 0 && !(account.wins.empty() && owedNow == seen.owed)) {
            std::printf("chain %d, %s: the chest of level %d is owed\n", chain_, when.c_str(),
                        account.wins.empty() ? 0 : account.wins.back().level);
            EXPECT_EQ(owedNow, kChestGold);
            EXPECT_TRUE(!account.wins.empty() && chestLevels_.count(account.wins.back().level))
                << "owed " << owedNow << " without a chest won last";
        }

        // The piggy bank: 100 or 110 for each first win, up to its capacity.
        const int bankNow = file.pigBank.value_or(0);
        const int shares = static_cast<int>(account.firstWins.size());
        EXPECT_LE(bankNow, kBankCapacity);
        EXPECT_LE(bankNow - seen.bank, 110 * shares) << "bank " << seen.bank << " -> " << bankNow;
        if (bankNow < kBankCapacity) {
            EXPECT_GE(bankNow - seen.bank, 100 * shares) << "bank " << seen.bank << " -> " << bankNow;
        }

        // Bonus words: the count is the words the levels keep as found (the bot never claims),
        // and each win counted no more than its level keeps.
        EXPECT_EQ(file.bonusWords.value_or(0), file.wordsFound);
        for (const Win& win : account.wins)
            EXPECT_LE(win.bonusWords, file.wordsFoundIn[win.level - 1]) << "level " << win.level;

        // Every theme the saved progress has passed is unlocked.
        for (const auto& [level, number] : themeLevels_) {
            if (level > maxLevel) continue;
            EXPECT_EQ(file.unlockedThemes.value(std::to_string(number), false), true)
                << "theme " << number << " of level " << level;
        }

        eventsRead_ = lines.size();
        std::set<std::pair<int, int>> challenges = seen.challengeWins;
        challenges.insert(account.challengeWins.begin(), account.challengeWins.end());
        seen = {std::max(seen.maxLevel, maxLevel),
                goldNow,
                owedNow,
                bankNow,
                challenges,
                file.challengeRewards,
                signInNum,
                file.signInTime};
    }

    void RunChain(int kills) {
        std::mt19937 random(20261223u + static_cast<unsigned>(chain_));
        // A moment in the run whatever the build's speed: after a number of wins (none: in
        // start-up or the first level), then a little longer, into the win dialog, the
        // rewards or the next level's start.
        std::uniform_int_distribution<int> afterWins(0, kLevelsPerRun - 1);
        std::uniform_int_distribution<int> thenMs(0, kMostExtraMs);
        Seen seen;
        for (int kill = 0; kill < kills; ++kill) {
            const std::string seed = std::to_string(chain_ * 100 + kill + 1);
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
                    const int status = game.Wait();
                    // The run may finish its last level between the wait and the kill: then it
                    // ended by itself, cleanly, with every level won.
                    ended = status == 0;
                    const std::string all = std::to_string(kLevelsPerRun);
                    if (ended)
                        EXPECT_NE(ReadAll(log).find("autoplay: " + all + " of " + all), std::string::npos)
                            << ReadAll(log);
                    else
                        EXPECT_EQ(status, 128 + SIGKILL);
                }
                // Where the kill landed, for whoever reads the run (ctest -V).
                std::printf("chain %d, kill %d: %d ms after win %d, %d levels won in that run%s\n", chain_,
                            kill + 1, ms, wins, Wins(ReadAll(log)), ended ? " (ended first)" : "");
            }
            CheckSave("after the kill", seen);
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
            EXPECT_NE(text.find("autoplay: won level " + std::to_string(seen.maxLevel + 1) + "\n"),
                      std::string::npos)
                << "expected to play on at level " << seen.maxLevel + 1 << "\n"
                << text;
            CheckSave("after playing on", seen);
            if (HasFatalFailure()) return;
        }
    }

    fs::path dir, save, events;
    int resent = 0;

private:
    int chain_ = 0;
    size_t eventsRead_ = 0;
    const std::set<int> chestLevels_ = ChestLevels();
    const std::vector<int> signInGold_ = SignInGold();
    const std::map<int, int> themeLevels_ = ThemeLevels();
};

class CrashSafetyTest : public CrashChain, public ::testing::WithParamInterface<int> {};

TEST_P(CrashSafetyTest, KillsAtRandomMomentsNeverLoseOrDamageTheSave) {
    Open(GetParam());
    RunChain(kKillsPerChain);
    std::printf("chain %d: %d wins' events sent again after a kill\n", GetParam(), resent);
}

INSTANTIATE_TEST_SUITE_P(Chains, CrashSafetyTest, ::testing::Range(0, 4));

}  // namespace
