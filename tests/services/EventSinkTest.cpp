/*
 * Checks the sinks that write analytics and attribution events as JSON lines and also keep recent
 * ones in memory. A test gives EventSink a file in a folder of its own, records through either
 * sink and reads the lines back with ReadLines, or takes the events from memory with Events. The
 * file and the recent list are shared by both sinks, while a timer belongs to one. Times and
 * durations follow the game's clock, which Advance moves.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "platform/EventSink.h"
#include "tests/services/ServicesFixture.h"

namespace fs = std::filesystem;

namespace {

class EventSinkTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs that go on at the same time apart. A folder
        // left behind by an earlier run is removed before use.
        dir_ = fs::temp_directory_path() /
               ("letterfall-events-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        // Given an error code, remove_all reports a failure there instead of throwing, so a
        // clean-up that fails is passed over.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Key order is kept, which the exact text comparison below needs. A line that is not JSON
    // throws and fails the test; a missing file gives an empty list.
    static std::vector<nlohmann::ordered_json> ReadLines(const fs::path& file) {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    fs::path dir_;
};

TEST_F(EventSinkTest, EachEventIsOneJsonLineInTheSharedFile) {
    fs::path file = dir_ / "state" / "letterfall" / "events.jsonl";  // folders made on first write
    EventSink::SetFile(file);
    EventSink::Analytics().Record("Level_Start", {{"Level_ID", 5}, {"LevelType", "New"}, {"IsNew", true}});
    Advance(61.5);
    EventSink::Attribution().Record("LevelStart", {{"LevelStart", "4"}});
    EventSink::Analytics().Record("Track_Only");

    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"sink":"analytics","name":"Level_Start","params":{"Level_ID":5,"LevelType":"New","IsNew":true},)"
        R"("time":"2026-03-14 09:30:00"})");
    EXPECT_EQ(lines[1]["sink"], "attribution");
    EXPECT_EQ(lines[1]["params"], (nlohmann::ordered_json{{"LevelStart", "4"}}));
    // The first event was at 09:30:00. 61.5 seconds later is 09:31:01.5, and the fraction is cut,
    // not rounded up.
    EXPECT_EQ(lines[1]["time"], "2026-03-14 09:31:01") << "local time of the clock the game runs on";
    EXPECT_EQ(lines[2]["params"], nlohmann::ordered_json::object());
    for (auto& line : lines) EXPECT_FALSE(line.contains("duration")) << "only timed events carry one";
}

TEST_F(EventSinkTest, FileIsAppendedToAcrossRuns) {
    fs::create_directories(dir_);
    fs::path file = dir_ / "events.jsonl";
    std::ofstream(file) << R"({"sink":"analytics","name":"Earlier","params":{},"time":"2026-03-13 08:00:00"})"
                        << '\n';
    EventSink::SetFile(file);
    EventSink::Analytics().Record("Later");
    EventSink::SetFile(file);  // as a second run would open it
    EventSink::Analytics().Record("Latest");
    auto lines = ReadLines(file);
    // Three lines mean that neither SetFile emptied the file.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "Earlier");
    EXPECT_EQ(lines[2]["name"], "Latest");
}

TEST_F(EventSinkTest, TimedEventCarriesTheSecondsSinceItsTimerStartedOnce) {
    EventSink& analytics = EventSink::Analytics();
    // Counting seconds from here, the victory timer starts at 0, restarts at 1 and is read at 3.5,
    // giving 2.5. The quit timer starts at 1 and is read at 4, giving 3.
    analytics.TimeEvent("Level_Victory");
    Advance(1);
    analytics.TimeEvent("Level_Victory");  // restarts
    analytics.TimeEvent("Level_Quit");
    Advance(2.5);
    analytics.Record("Level_Victory");
    analytics.Record("Level_Victory");
    // Has the same name as a timer running in the other sink, yet gets no duration and leaves that
    // timer going.
    EventSink::Attribution().Record("Level_Quit");  // timers belong to their sink
    Advance(0.5);
    analytics.Record("Level_Quit");

    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    ASSERT_TRUE(events[0].duration);
    EXPECT_NEAR(*events[0].duration, 2.5, 0.02);
    EXPECT_FALSE(events[1].duration) << "the timer ended with the event it timed";
    EXPECT_FALSE(events[2].duration);
    ASSERT_TRUE(events[3].duration);
    EXPECT_NEAR(*events[3].duration, 3.0, 0.02);
    EXPECT_NEAR(events[0].ToJson()["duration"].get<double>(), *events[0].duration, 1e-9);
    EXPECT_FALSE(analytics.IsTimed("Level_Quit"));
}

TEST_F(EventSinkTest, TakeRecentDrainsBothSinksInOrder) {
    EventSink::Analytics().Record("A", {{"n", 1}});
    EventSink::Attribution().Record("B", {{"B", ""}});
    EventSink::Analytics().Record("C");
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].sink + "/" + events[0].name, "analytics/A");
    EXPECT_EQ(events[1].sink + "/" + events[1].name, "attribution/B");
    EXPECT_EQ(events[2].sink + "/" + events[2].name, "analytics/C");
    // Passing false leaves out the time, so the text does not depend on the clock.
    EXPECT_EQ(events[0].ToJson(false).dump(), R"({"sink":"analytics","name":"A","params":{"n":1}})");
    EXPECT_TRUE(Events().empty());
    EventSink::Analytics().Record("D");
    // Counted first, because Events empties the list.
    ASSERT_EQ(EventSink::RecentCount(), 1u);
    EXPECT_EQ(Events()[0].name, "D");
}

TEST_F(EventSinkTest, RecentEventsAreBoundedKeepingTheNewest) {
    const size_t total = EventSink::kRecentLimit + 5;
    for (size_t i = 0; i < total; ++i) EventSink::Analytics().Record("E", {{"i", i}});
    auto events = Events();
    ASSERT_EQ(events.size(), EventSink::kRecentLimit);
    // Five too many were sent, so 0 to 4 are gone and the oldest one left is 5.
    EXPECT_EQ(events.front().params["i"], 5);
    EXPECT_EQ(events.back().params["i"], total - 1);
    int warnings = 0;
    // The comparison adds 1 for a matching line. Five dropped events must give a single warning,
    // so a long run does not fill the log.
    for (auto& line : LogLines()) warnings += line.find("oldest are dropped") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(EventSinkTest, UnwritableFileIsLoggedOnceAndEventsStayInMemory) {
    fs::create_directories(dir_);
    // A folder cannot be made beneath a plain file, so writing fails whatever rights the test runs
    // with.
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    EventSink::SetFile(dir_ / "blocker" / "letterfall" / "events.jsonl");
    for (int i = 0; i < 3; ++i) EventSink::Analytics().Record("Tips_Letter", {{"Level_ID", i}});
    int errors = 0;
    for (auto& line : LogLines()) errors += line.find("EventSink") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(LogContains("events are kept in memory only"));
    EXPECT_EQ(Events().size(), 3u);

    // A usable file again: writing resumes.
    fs::path good = dir_ / "good" / "events.jsonl";
    EventSink::SetFile(good);
    EventSink::Analytics().Record("Tips_Boll");
    // One line: the three events recorded during the failure are not written late.
    EXPECT_EQ(ReadLines(good).size(), 1u);
}

TEST_F(EventSinkTest, DefaultFileFollowsTheStateHomeRule) {
    // Returns a copy, since setenv can make the pointer from getenv invalid, and keeps an unset
    // variable apart from one that is set.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto savedState = keep("XDG_STATE_HOME");
    auto savedHome = keep("HOME");
    auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    struct Case {
        // A relative XDG_STATE_HOME is passed over in favour of .local/state under HOME, and with
        // neither variable set there is no default file.
        std::optional<std::string> state, home;
        std::optional<std::string> file;
    } cases[] = {
        {"/var/state", "/home/p", "/var/state/letterfall/events.jsonl"},
        {"relative/state", "/home/p", "/home/p/.local/state/letterfall/events.jsonl"},
        {std::nullopt, "/home/p", "/home/p/.local/state/letterfall/events.jsonl"},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (auto& c : cases) {
        set("XDG_STATE_HOME", c.state);
        set("HOME", c.home);
        auto file = EventSink::DefaultFile();
        // An expectation and not an assertion, so a failed case still reaches the lines that
        // restore the variables.
        EXPECT_EQ(file ? std::optional<std::string>(file->string()) : std::nullopt, c.file)
            << c.state.value_or("(unset)");
    }
    set("XDG_STATE_HOME", savedState);
    set("HOME", savedHome);
}

TEST_F(EventSinkTest, ResetKeepsTestsOutOfTheUsersStateFolder) {
    // The fixture leaves no file set, so a test that names none keeps its events in memory and can
    // still read them.
    EXPECT_FALSE(EventSink::File());
    EventSink::Analytics().Record("InMemory");
    EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
