/*
 * Runs the headless game from a fixed clock and checks how its reminders follow the background and
 * foreground signals: pause fills the schedule, and resume empties it on a later frame. Each start
 * puts its save and schedule under the test's own folder, so a second start in the same test finds
 * what the first left behind. The driver's answers show the live list, while the logs and the
 * schedule file are read only after the game has been waited for.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

// The shipped reminders of a fresh install, through the driver's background and foreground
// signals; deliveries go to the log (the game gets no session bus).
class NotificationFlowTest : public ::testing::Test {
protected:
    // The process id and the test's name keep runs and tests apart; clearing first drops whatever
    // an earlier run with the same id left.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("lf-e2e-notify-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Each call starts at the same clock time with the same folders, so reminders kept by one run
    // still lie ahead for the next. Only `log` differs, which lets a test check each run's output
    // alone. A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT.
    std::unique_ptr<GameProcess> Start(const std::string& log) {
        auto game = std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--driver", "--seed", "5", "--clock",
                                     "2026-03-16 19:00:00"},
            (dir / log).string(),
            std::vector<std::pair<std::string, std::string>>{{"XDG_STATE_HOME", (dir / "state").string()},
                                                             {"XDG_CONFIG_HOME", (dir / "config").string()},
                                                             {"XDG_DATA_HOME", (dir / "data").string()},
                                                             {"DBUS_SESSION_BUS_ADDRESS", ""}});
        EXPECT_TRUE(game->Started());
        return game;
    }
    // A log that cannot be opened reads as an empty string.
    std::string Log(const std::string& name) const {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Follows from the XDG_DATA_HOME that Start() passes; the two must change together.
    std::filesystem::path ScheduleFile() const {
        return dir / "data" / "letterfall" / "save.notifications.json";
    }

    std::filesystem::path dir;
};

TEST_F(NotificationFlowTest, MinimisedTheGameSchedulesItsRemindersAndRestoredItCancelsThem) {
    auto game = Start("first.log");
    // Moves the clock to 19:00:02, from which the one-shots below are counted.
    game->Send({{"cmd", "advance"}, {"seconds", 2}});
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"], json::array()) << "nothing while in front";

    EXPECT_EQ(game->Send({{"cmd", "pause"}})["background"], true);
    // A second pause must not add the reminders again: the count stays at four.
    game->Send({{"cmd", "pause"}});
    json listed = game->Send({{"cmd", "notifications"}});
    ASSERT_EQ(listed["scheduled"].size(), 4u) << listed.dump();
    // Monday 19:00: the noon reminder is due tomorrow, the 19:00 one too (19:00 is not ahead),
    // the one-shots 24 and 72 hours on.
    const std::vector<std::pair<std::string, std::string>> expected = {{"2026-03-17 12:00:00", "daily"},
                                                                       {"2026-03-17 19:00:00", "daily"},
                                                                       {"2026-03-17 19:00:02", "none"},
                                                                       {"2026-03-19 19:00:02", "none"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& n = listed["scheduled"][i];
        EXPECT_EQ(n["id"], static_cast<int>(i) + 1);
        EXPECT_FALSE(n["title"].get<std::string>().empty());
        EXPECT_FALSE(n["body"].get<std::string>().empty());
        // Sixteen characters reach the minute, as in "2026-03-17 19:00", so the exact frame of the
        // pause does not matter.
        EXPECT_EQ(n["moment"].get<std::string>().substr(0, 16), expected[i].first.substr(0, 16)) << n.dump();
        EXPECT_EQ(n["repeat"], expected[i].second);
    }

    // Tomorrow at noon, still minimised: the noon reminder reaches the desktop (its log here)
    // and comes back a day later.
    game->Send({{"cmd", "setClock"}, {"local", "2026-03-17 12:00:01"}});
    // The clock jump alone runs no frames; this gives the game some in which to see the due
    // reminder.
    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    listed = game->Send({{"cmd", "notifications"}});
    ASSERT_EQ(listed["scheduled"].size(), 4u);
    EXPECT_EQ(listed["scheduled"][0]["moment"], "2026-03-18 12:00:00");

    EXPECT_EQ(game->Send({{"cmd", "resume"}})["background"], false);
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"].size(), 4u) << "cancelled one frame later";
    game->Send({{"cmd", "advance"}, {"seconds", 0.05}});
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"], json::array());
    // Nothing fires in front, however late it gets.
    game->Send({{"cmd", "setClock"}, {"local", "2026-03-25 12:00:00"}});
    // The new time is past the last one-shot, 2026-03-19 19:00:02, so a reminder left uncancelled
    // would be due here.
    game->Send({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);

    const std::string log = Log("first.log");
    EXPECT_NE(log.find("notification 1 (no session bus): "), std::string::npos) << log;
    // Reminders 2 and 3 fell due on the evening of the 17th, after the resume at noon had
    // cancelled them.
    EXPECT_EQ(log.find("notification 2 ("), std::string::npos);
    EXPECT_EQ(log.find("notification 3 ("), std::string::npos);
}

TEST_F(NotificationFlowTest, TheScheduleIsKeptBesideTheSaveAndEveryStartCancelsIt) {
    auto game = Start("first.log");
    game->Send({{"cmd", "advance"}, {"seconds", 1}});
    game->Send({{"cmd", "pause"}});
    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
    {
        std::ifstream in(ScheduleFile());
        ASSERT_TRUE(in) << "the schedule lives beside the save";
        json kept =
            json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        EXPECT_EQ(kept["scheduled"].size(), 4u);
    }

    // A broken file never stops the start: it is set aside and the game runs on.
    std::ofstream(ScheduleFile(), std::ios::trunc) << "{\"scheduled\": [ oops";
    // The temporary stream above is closed at the end of its statement, so the broken text is on
    // disk before this start.
    game = Start("second.log");
    game->Send({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"], json::array());
    game->Send({{"cmd", "pause"}});
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"].size(), 4u);
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_NE(Log("second.log").find("is not a notification schedule"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(ScheduleFile().string() + ".bad"));

    // A sound file from the last run is read and then cancelled by the start.
    game = Start("third.log");
    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(game->Send({{"cmd", "notifications"}})["scheduled"], json::array());
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
    // An empty list alone would also result from a rejected file; the missing complaint shows that
    // the second run left a readable one.
    EXPECT_EQ(Log("third.log").find("is not a notification schedule"), std::string::npos);
}

}  // namespace
