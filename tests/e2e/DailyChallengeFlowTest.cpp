/*
 * Takes one save through two simulated days: a bot process plays the first levels and exits, a
 * driven process wins the unlocking level and the challenges, and another driven process starts
 * with the clock on the next day. Progress passes between the processes only through the files in
 * the test's directory, so each must have ended before the next begins. Checks compare what the
 * screen shows with the saved calendar, the gold and the events file. The steps depend on one
 * another, which is why they form a single test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/BoardPlayer.h"
#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// Paths handed to the player leave this prefix out; Text() adds it itself, and the tutorial's
// target is compared with it in front.
constexpr const char* kMain = BoardPlayer::kMain;
constexpr const char* kCalendar = "DailyChallengeDialog(Clone)";
constexpr const char* kReward = "RewardDialog(Clone)";

// A player reaches level 20 (the bot plays the first nineteen on a fresh install), wins it,
// takes the prompt that the daily challenge is unlocked, wins the day's three challenges,
// claims the first milestone on the calendar and comes back the next day to a new day.
class DailyChallengeFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-daily-" + std::to_string(::getpid()));
        // A failed run leaves its directory behind, and a later process may get the same id: an
        // old save here would spoil the fresh install.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The player is built on *game, so it goes first; the game goes before its files are
        // removed.
        player.reset();
        game.reset();
        // After a failure the logs, save and events stay for reading.
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    std::vector<std::pair<std::string, std::string>> Environment() const {
        // Keeps the game's state, settings and data inside the test's directory; the events file
        // is read from "state" later on.
        return {{"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()}};
    }
    std::vector<std::string> Args(const std::string& clock) const {
        return {"--headless", "--seed", "11", "--save", (dir / "save.db").string(), "--clock", clock};
    }
    // Replaces the running game with one at the given clock on the same save. The old process is
    // dropped before the new one starts, so two never share the save.
    void Drive(const std::string& clock) {
        player.reset();
        game.reset();
        std::vector<std::string> args = Args(clock);
        args.push_back("--driver");
        game = std::make_unique<GameProcess>(args, (dir / "driver.log").string(), Environment());
        ASSERT_TRUE(game->Started());
        player = std::make_unique<BoardPlayer>(*game);
    }

    json Pref(const std::string& key) { return game->Send({{"cmd", "getPref"}, {"key", key}})["value"]; }
    // The calendar is saved as JSON text inside a string value, so it is parsed a second time
    // here. Reading it anew each time shows what is saved at that moment.
    json Calendar() { return json::parse(Pref("ChallengePrefs").get<std::string>()); }
    std::string Text(const std::string& path) {
        return game->Send({{"cmd", "find"}, {"path", kMain + path}})["node"].value("text", "");
    }

    // Spells whatever word the board can, until the challenge's result opens.
    void WinChallenge() {
        // One word at most per attempt, as a spelled word changes the board and the next attempt
        // must read it again. The limit of 60 ends a challenge that gets stuck; the wait below
        // then fails the test.
        for (int attempt = 0; attempt < 60 && !player->Shown("WinDialog"); ++attempt) {
            json board = player->SettledBoard();
            // A fatal check returns from this helper alone, so the caller tests HasFatalFailure()
            // after it.
            ASSERT_EQ(board["ok"], true) << board.dump();
            bool spelled = false;
            for (const auto& word : board["words"])
                if ((spelled = player->Spell(word))) break;
            player->Advance(spelled ? 1 : 0.5);
        }
        ASSERT_TRUE(player->WaitFor("WinDialog", 3));
        player->Advance(1.5);
    }

    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<BoardPlayer> player;
};

TEST_F(DailyChallengeFlowTest, FromLevelTwentyThroughTheUnlockPromptToADayCompleteAndTheNextDay) {
    {
        // The bot runs an hour earlier on the same date, so the driven session that follows is
        // still the calendar's first day.
        std::vector<std::string> args = Args("2026-12-23 09:00:00");
        args.insert(args.end(), {"--autoplay", "19"});
        GameProcess bot(args, (dir / "bot.log").string(), Environment());
        ASSERT_EQ(bot.Wait(), 0);
    }
    Drive("2026-12-23 10:00:00");
    ASSERT_EQ(Pref("MaxLevel"), 19);
    ASSERT_TRUE(player->WaitFor("MapScene(Clone)/BtnStart", 10));
    EXPECT_FALSE(player->Shown("MapScene(Clone)/BtnDaily")) << "locked below level 20";
    // The map has loaded once its entry bar is done.
    player->Advance(6);
    player->Tap("MapScene(Clone)/BtnStart");
    ASSERT_TRUE(player->WaitFor("GameScene(Clone)", 5));
    // Its board fills once the title has gone.
    player->Advance(3);
    ASSERT_TRUE(player->PlayLevel());

    // The win dialog's bars, then the prompt.
    const std::string prompt = "MsgPicBoxDialog(Clone)";
    // Rewards may open before the prompt and must be claimed to get past them. Either claim button
    // may be the one shown; one tap per step, then the dialogs get half a second to move on.
    // Without claims the loop gives up after 30 game seconds.
    for (int step = 0; step < 60 && !player->Shown(prompt); ++step) {
        for (const char* claim : {"/Root/BtnReceive", "/Root/BtnReceiveUnderline"})
            if (player->Shown(kReward + std::string(claim))) {
                player->Advance(0.8);
                player->Tap(kReward + std::string(claim));
                break;
            }
        player->Advance(0.5);
    }
    ASSERT_TRUE(player->Shown(prompt)) << "MaxLevel " << Pref("MaxLevel") << "\n"
                                       << game->Send({{"cmd", "tree"}}).dump().substr(0, 3000);
    EXPECT_EQ(Pref("MaxLevel"), 20);
    player->Advance(1);
    EXPECT_EQ(Text(prompt + "/Root/TextMsg"), "Daily challenge is unlocked.");
    EXPECT_EQ(Text(prompt + "/Root/TextTitle"), "CHALLENGE");
    EXPECT_EQ(Text(prompt + "/Root/BtnSure/TextSure"), "Play now!");
    player->Tap(prompt + "/Root/BtnSure");
    ASSERT_TRUE(player->WaitFor("ChallengeScene(Clone)", 5));
    EXPECT_FALSE(player->Shown("WinDialog"));
    player->Advance(3);

    for (int won = 1; won <= 3; ++won) {
        SCOPED_TRACE("challenge " + std::to_string(won));
        WinChallenge();
        if (HasFatalFailure()) return;
        // One entry per day, holding the challenges won that day: [1], then [2], then [3]. It is
        // read before any button of the result is tapped, so the save cannot depend on leaving the
        // dialog.
        EXPECT_EQ(Calendar()["status"], json::array({won})) << "saved with the winning word";
        // The first two wins lead on to the next challenge; the third completes the day and offers
        // the reward button in place of "Continue".
        if (won < 3) {
            EXPECT_EQ(Text("WinDialog/Root/BtnNextLevel/Text"), "Continue");
            EXPECT_FALSE(player->Shown("WinDialog/Root/BtnReward"));
            player->Tap("WinDialog/Root/BtnNextLevel");
            player->Advance(3);
        } else {
            EXPECT_FALSE(player->Shown("WinDialog/Root/BtnNextLevel"));
            ASSERT_TRUE(player->Shown("WinDialog/Root/BtnReward"));
            player->Tap("WinDialog/Root/BtnReward");
        }
    }
    ASSERT_TRUE(player->WaitFor("MapScene(Clone)/BtnDaily", 10));
    player->Advance(2);
    int victories = 0;
    std::ifstream events(dir / "state" / "letterfall" / "events.jsonl");
    // The file also holds the bot run's events, as both processes share the state directory. A
    // line that is not a JSON object makes value() throw, which fails the test too.
    for (std::string line; std::getline(events, line);)
        victories += json::parse(line, nullptr, false).value("name", "") == "ChallengeLevel_Victory";
    EXPECT_EQ(victories, 3);

    // The calendar: day 1 complete, its first milestone paid once. The map's tutorial points
    // at its entrance, and touching it opens the calendar.
    const int gold = Pref("Prop_Money").get<int>();
    json tutorial = game->Send({{"cmd", "tutorial"}});
    ASSERT_EQ(tutorial["playing"], true) << tutorial.dump();
    EXPECT_EQ(tutorial["target"].value("path", ""),
              std::string(kMain) + "MapScene(Clone)/TutorialsObject/BtnDaily")
        << tutorial.dump();
    ASSERT_TRUE(player->FinishTutorial());
    ASSERT_TRUE(player->WaitFor(std::string(kCalendar) + "/Root", 3));
    EXPECT_TRUE(player->Shown(std::string(kCalendar) + "/Root/Days/Day1/Star"));
    ASSERT_TRUE(player->WaitFor(std::string(kReward) + "/Root/BtnReceiveUnderline", 3));
    player->Advance(1);
    player->Tap(std::string(kReward) + "/Root/BtnReceiveUnderline");
    player->Advance(1.5);
    EXPECT_EQ(Pref("Prop_Money").get<int>(), gold + 50);
    EXPECT_EQ(Calendar()["reward"], 1);
    // Closing and reopening the calendar gives it a second chance to pay: the reward must stay
    // away and the gold must stay at 50 more than before.
    player->Tap(std::string(kCalendar) + "/Root/BtnClose");
    player->Advance(1);
    player->Tap("MapScene(Clone)/BtnDaily");
    player->Advance(2);
    EXPECT_FALSE(player->Shown(kReward)) << "a milestone pays once";
    EXPECT_EQ(Pref("Prop_Money").get<int>(), gold + 50);

    // The next day opens a new day.
    Drive("2026-12-24 08:00:00");
    ASSERT_TRUE(player->WaitFor("MapScene(Clone)/BtnDaily", 10));
    EXPECT_EQ(Calendar()["day"], 2);
    // Day 1 keeps its 3 wins and the new day is appended with none.
    EXPECT_EQ(Calendar()["status"], json::array({3, 0}));
    // A new day opens its sign-in first; the player leaves it for later.
    ASSERT_TRUE(player->WaitFor("SignInDialog(Clone)/Root", 5));
    player->Advance(1);
    player->Tap("SignInDialog(Clone)/Root/BtnClose");
    player->Advance(2);
    player->Tap("MapScene(Clone)/BtnDaily");
    ASSERT_TRUE(player->WaitFor(std::string(kCalendar) + "/Root", 3));
    player->Advance(1);
    EXPECT_EQ(Text(std::string(kCalendar) + "/Root/LevelInfo/Image/Text"), "2") << "today is selected";
    // Day 2 has no wins yet and the first milestone is already claimed, so opening the calendar
    // brings no reward.
    EXPECT_FALSE(player->Shown(kReward));
}

}  // namespace
