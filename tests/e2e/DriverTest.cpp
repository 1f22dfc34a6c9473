/*
 * Drives the headless game as a child process: a test sends JSON commands through
 * GameProcess::Send, one answer per command, and checks the answers. The DriverTest fixture gives
 * its tests a new process and a save folder of their own, while the board and play tests start the
 * game themselves because they need it to open on level 1. Between an action and the check of its
 * effect the tests send "advance" to move game time on, so the order of the commands matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart and the test name keeps the tests of one
        // run apart, so no two tests share a save.
        dir = std::filesystem::temp_directory_path() /
              ("lf-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        game = std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--driver", "--seed", "7",
                                                                      "--save", (dir / "save.db").string()},
                                             (dir / "stderr.log").string());
        // A fatal failure here makes gtest skip the test body, which uses the game without
        // checking it again.
        ASSERT_TRUE(game->Started());
    }
    void TearDown() override {
        // The game goes first: its destructor kills and reaps the child, so nothing is still
        // writing into the folder when it is removed.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<GameProcess> game;
};

TEST_F(DriverTest, AMessageBoxOpensAndItsButtonClosesItThroughARealTap) {
    json opened = game->Send({{"cmd", "msgbox"}, {"text", "Driver says hello"}});
    ASSERT_EQ(opened["ok"], true) << opened.dump();
    // The answer names the node of the new box, and the lookups and the tap below build their
    // paths from it.
    std::string box = opened["path"];
    EXPECT_EQ(game->Send({{"cmd", "advance"}, {"seconds", 0.7}})["ok"], true);

    json found = game->Send({{"cmd", "findText"}, {"text", "Driver says hello"}});
    ASSERT_EQ(found["paths"].size(), 1u) << found.dump();

    json button = game->Send({{"cmd", "find"}, {"path", box + "/Root/BtnSure"}});
    ASSERT_EQ(button["ok"], true) << button.dump();
    EXPECT_EQ(button["node"]["activeInHierarchy"], true);
    EXPECT_EQ(button["node"]["interactable"], true);

    json tap = game->Send({{"cmd", "tap"}, {"path", box + "/Root/BtnSure"}});
    // "hit" names the node that took the tap, so it has to be compared with the path asked for to
    // show that the button itself was reached.
    EXPECT_EQ(tap["hit"], box + "/Root/BtnSure") << tap.dump();
    game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
    // Being hidden is not enough for the box after the tap: its path must no longer resolve at
    // all.
    EXPECT_EQ(game->Send({{"cmd", "find"}, {"path", box}})["error"], "not found");
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

TEST_F(DriverTest, MalformedLinesAreAnsweredAndTheDriverKeepsRunning) {
    struct Case {
        std::string line;
        std::string error;
    } cases[] = {
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"nocmd":1})", "missing \"cmd\""},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"advance","seconds":"ten"})", "advance needs \"seconds\" between 0 and 86400"},
        {R"({"cmd":"tap","path":"Nowhere/At/All"})", "not found"},
        {R"({"cmd":"setClock","local":"tomorrow"})", "\"local\" must be \"YYYY-MM-DD HH:MM:SS\""},
    };
    for (auto& c : cases) {
        // A good command ahead of each bad line also proves that the bad line before it got
        // exactly one answer; a surplus one would be read here, with "ok" false.
        json answer = game->Send(json::parse(R"({"cmd":"log"})"));  // keeps the pipe in step
        ASSERT_EQ(answer["ok"], true);
        // Raw lines go through as they are.
        json raw = json::parse(c.line, nullptr, false);
        // Only "not json" fails to parse and is sent as raw text. The other lines are valid JSON
        // with wrong content, so sending them parsed and dumped again keeps their meaning.
        json reply = raw.is_discarded() ? game->Send(c.line) : game->Send(raw);
        EXPECT_EQ(reply["ok"], false) << c.line;
        EXPECT_EQ(reply["error"], c.error) << c.line;
    }
    EXPECT_EQ(game->Send({{"cmd", "advance"}, {"seconds", 0.5}})["ok"], true);
}

TEST_F(DriverTest, PrefsClockScreenshotAndTreeAnswerInTheirShapes) {
    EXPECT_EQ(game->Send({{"cmd", "setPref"}, {"key", "MaxLevel"}, {"int", 12}})["ok"], true);
    json pref = game->Send({{"cmd", "getPref"}, {"key", "MaxLevel"}});
    // The whole object is compared, so an additional or renamed field in the answer fails the test
    // too.
    EXPECT_EQ(pref, json({{"ok", true}, {"present", true}, {"type", "int"}, {"value", 12}}));
    json absent = game->Send({{"cmd", "getPref"}, {"key", "Nope"}});
    EXPECT_EQ(absent["present"], false);
    EXPECT_TRUE(absent["type"].is_null());
    EXPECT_EQ(game->Send({{"cmd", "setClock"}, {"local", "2026-05-01 08:00:00"}})["ok"], true);

    std::string shot = (dir / "shot.png").string();
    EXPECT_EQ(game->Send({{"cmd", "screenshot"}, {"file", shot}})["ok"], true);
    // The size is read as soon as the answer arrives, so the picture must be on disk before the
    // driver replies; file_size throws if the file is absent.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});  // the first frame brings up the loading screen
    json tree = game->Send({{"cmd", "tree"}});
    ASSERT_EQ(tree["ok"], true);
    EXPECT_EQ(tree["tree"][0]["name"], "MainCanvas");
    json title = game->Send({{"cmd", "findText"}, {"text", "Letterfall"}});
    EXPECT_EQ(title["paths"].size(), 1u) << "the first screen is drawn from its template";
}

// A value the save cannot hold as given is refused, not wrapped or rounded to infinity, and
// the key keeps what it held; the edges that do fit are stored exactly.
TEST_F(DriverTest, SetPrefRefusesValuesOutOfRangeAndStoresTheEdgesThatFit) {
    // The refused integers sit just outside the range or far beyond it: 2147483648 is one above
    // the largest 32-bit int and would wrap to -2147483648, and 18446744073709551615 would wrap to
    // -1. A 32-bit float ends near 3.4e38, so 1e39 would become infinity. The accepted 0.5 has an
    // exact binary form, which lets the stored value be compared without a tolerance.
    struct Case {
        const char* line;
        const char* error;  // nullptr: accepted
        json stored;        // getPref's "value" afterwards
    } cases[] = {
        {R"({"cmd":"setPref","key":"K","int":18446744073709551615})", "\"int\" must fit in 32 bits", 5},
        {R"({"cmd":"setPref","key":"K","int":9223372036854775808})", "\"int\" must fit in 32 bits", 5},
        {R"({"cmd":"setPref","key":"K","int":2147483648})", "\"int\" must fit in 32 bits", 5},
        {R"({"cmd":"setPref","key":"K","int":-2147483649})", "\"int\" must fit in 32 bits", 5},
        {R"({"cmd":"setPref","key":"K","float":1e39})", "\"float\" must fit in a 32-bit float", 5},
        {R"({"cmd":"setPref","key":"K","float":-1e39})", "\"float\" must fit in a 32-bit float", 5},
        {R"({"cmd":"setPref","key":"K","float":1e308})", "\"float\" must fit in a 32-bit float", 5},
        {R"({"cmd":"setPref","key":"K","int":2147483647})", nullptr, 2147483647},
        {R"({"cmd":"setPref","key":"K","int":-2147483648})", nullptr, -2147483648LL},
        {R"({"cmd":"setPref","key":"K","float":0.5})", nullptr, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case starts from 5, so a refused value must leave 5 behind and no case depends on
        // what the one before it stored.
        ASSERT_EQ(game->Send({{"cmd", "setPref"}, {"key", "K"}, {"int", 5}})["ok"], true);
        json reply = game->Send(json::parse(c.line));
        if (c.error) {
            EXPECT_EQ(reply, json({{"ok", false}, {"error", c.error}}));
        } else {
            EXPECT_EQ(reply["ok"], true) << reply.dump();
        }
        EXPECT_EQ(game->Send({{"cmd", "getPref"}, {"key", "K"}})["value"], c.stored);
    }
}

// Finds the node at `path` (names joined by "/") in a "tree" answer with rects.
const json* NodeAt(const json& roots, const std::string& path) {
    // Walks down one name at a time, with level as the sibling array to search. For "A/B" it finds
    // A among the roots, moves from to 2, then finds B among A's children and stops, as no slash
    // is left. The result points into roots, which must outlive it.
    const json* level = &roots;
    const json* found = nullptr;
    size_t from = 0;
    while (from <= path.size()) {
        size_t slash = path.find('/', from);
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        // Cleared for each level, or a name that is missing here would pass off its parent as the
        // match.
        found = nullptr;
        // There is no early exit, so among siblings of the same name the last one wins.
        for (const json& n : *level)
            if (n["name"] == name) found = &n;
        if (!found) return nullptr;
        if (slash == std::string::npos) break;
        // The path goes on but this node has no children. The check must come before the lookup,
        // since operator[] on a const json requires the key to exist.
        if (!found->contains("children")) return nullptr;
        level = &(*found)["children"];
        from = slash + 1;
    }
    return found;
}

TEST_F(DriverTest, FindAndTreeReportWhereATextLandsAndWhetherItFits) {
    struct Case {
        std::string text;
        bool overflows;
    } cases[] = {
        {"Short", false},
        // One word wraps nowhere: it runs out of the box and off the screen.
        {std::string(80, 'W'), true},
    };
    for (const Case& c : cases) {
        json opened = game->Send({{"cmd", "msgbox"}, {"text", c.text}});
        ASSERT_EQ(opened["ok"], true) << opened.dump();
        game->Send({{"cmd", "advance"}, {"seconds", 0.7}});
        json paths = game->Send({{"cmd", "findText"}, {"text", c.text}})["paths"];
        ASSERT_EQ(paths.size(), 1u) << paths.dump();
        std::string path = paths[0];
        json node = game->Send({{"cmd", "find"}, {"path", path}})["node"];
        // At least 10 units per character: "Short" must be wider than 50, and the 80 W's wider
        // than 800, which is already more than the 720 of the canvas.
        EXPECT_GT(node["textWidth"].get<double>(), 10.0 * static_cast<double>(c.text.size())) << c.text;
        EXPECT_EQ(node["overflows"].get<bool>(), c.overflows) << node.dump();
        EXPECT_EQ(node["clipped"].get<bool>(), c.overflows) << node.dump();
        // The same flag is expected of all three checks: the reported overflow, the clipping, and
        // the text width measured against the width of the box.
        EXPECT_EQ(node["textWidth"].get<double>() > node["w"].get<double>(), c.overflows) << node.dump();

        // The tree tells the same label's rectangle and text, in canvas units.
        json tree = game->Send({{"cmd", "tree"}, {"rects", true}})["tree"];
        const json* inTree = NodeAt(tree, path);
        // Fatal, because the pointer is dereferenced right below.
        ASSERT_NE(inTree, nullptr) << path;
        EXPECT_NEAR((*inTree)["rect"]["x"].get<double>(), node["x"].get<double>(), 0.01);
        EXPECT_NEAR((*inTree)["rect"]["y"].get<double>(), node["y"].get<double>(), 0.01);
        EXPECT_NEAR((*inTree)["rect"]["w"].get<double>(), node["w"].get<double>(), 0.01);
        EXPECT_EQ((*inTree)["textWidth"], node["textWidth"]);
        EXPECT_EQ((*inTree)["overflows"], node["overflows"]);
        ASSERT_TRUE(tree[0].contains("rect"));
        EXPECT_EQ(tree[0]["rect"]["w"], 720.0) << "the canvas is the reference width";

        // Closes this case's box so that it does not stay on screen under the box of the next one.
        game->Send({{"cmd", "tap"}, {"path", opened["path"].get<std::string>() + "/Root/BtnSure"}});
        game->Send({{"cmd", "advance"}, {"seconds", 0.6}});
    }
}

TEST_F(DriverTest, EventsReportWhatStartUpSentAndThenOnlyWhatIsNew) {
    game->Send({{"cmd", "advance"}, {"seconds", 0.1}});
    json first = game->Send({{"cmd", "events"}});
    ASSERT_EQ(first["ok"], true);
    std::vector<std::string> names;
    for (auto& e : first["events"])
        names.push_back(e["sink"].get<std::string>() + ":" + e["name"].get<std::string>());
    // Comparing whole vectors fixes the order and the number of the events too. The indexes 2 and
    // 3 used below are the two analytics entries of this list.
    EXPECT_EQ(names,
              (std::vector<std::string>{"attribution:LoginDaily_Firstday", "attribution:LoginDaily_Times",
                                        "analytics:Start_Login", "analytics:Start_Begin_Game"}));
    EXPECT_EQ(first["events"][2]["params"],
              json({{"LogType", "app"}, {"FirstBegin", true}, {"IsNew", true}}));
    EXPECT_TRUE(first["events"][3]["duration"].is_number()) << "the start-up timer is reported";
    EXPECT_TRUE(game->Send({{"cmd", "events"}})["events"].empty()) << "each event is reported once";
}

// The level's board through the driver: tapping the reported positions of a word's balls
// spells it, and the word leaves the remaining ones.
TEST(DriverBoardTest, TappingAWordsBallsAtTheirReportedPositionsFindsIt) {
    auto dir = std::filesystem::temp_directory_path() / ("lf-e2e-board-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameProcess game({"--headless", "--driver", "--level", "1", "--save", (dir / "save.db").string()},
                     (dir / "stderr.log").string());
    // Game time for the level to open before the board is asked for its words and ball positions.
    game.Send({{"cmd", "advance"}, {"seconds", 6}});
    json board = game.Send({{"cmd", "board"}});
    ASSERT_EQ(board["ok"], true) << board.dump();
    ASSERT_EQ(board["words"], json::array({"OWL"}));
    for (char letter : std::string("OWL")) {
        // Takes the first ball with the letter, from a board answer read once before the taps.
        // That works because OWL repeats no letter; with a double letter the same ball would be
        // tapped twice.
        for (auto& ball : board["balls"])
            if (ball["text"] == std::string(1, letter)) {
                json tap = game.Send({{"cmd", "tap"}, {"x", ball["x"]}, {"y", ball["y"]}});
                // The first level's tutorial lifts each ball over its dim layer in turn, and the
                // tap puts it back: the ball that took the tap is the one reported, by its name.
                const std::string path = ball["path"], hit = tap["hit"].is_string() ? tap["hit"] : "";
                // Compares only the part after the last slash, since the parents may differ. A tap
                // that hit nothing leaves hit empty and fails here.
                EXPECT_EQ(hit.substr(hit.rfind('/') + 1), path.substr(path.rfind('/') + 1)) << tap.dump();
                break;
            }
    }
    game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    json after = game.Send({{"cmd", "board"}});
    EXPECT_TRUE(after["words"].empty()) << after.dump();
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The first half spells a word in two steps, to show that "spell" continues from balls already
// selected. The second half stacks two boxes that both have a BtnSure, so the name alone is
// ambiguous and the choice of the topmost one can be seen.
TEST(DriverPlayTest, SpellTapsAWordsBallsAndTapNameHitsTheTopmostNodeOfThatName) {
    auto dir = std::filesystem::temp_directory_path() / ("lf-e2e-play-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameProcess game({"--headless", "--driver", "--level", "1", "--save", (dir / "save.db").string()},
                     (dir / "stderr.log").string());
    game.Send({{"cmd", "advance"}, {"seconds", 6}});
    json words = game.Send({{"cmd", "board"}})["words"];
    ASSERT_FALSE(words.empty());

    json part = game.Send({{"cmd", "spell"}, {"balls", 1}});
    ASSERT_EQ(part["ok"], true) << part.dump();
    EXPECT_EQ(part["balls"].size(), 1u);
    EXPECT_TRUE(part["hits"][0].is_string()) << part.dump();
    int selected = 0;
    json board = game.Send({{"cmd", "board"}});
    // Each true counts as 1, so the sum is the number of selected balls.
    for (auto& ball : board["balls"]) selected += ball["selected"].get<bool>();
    EXPECT_EQ(selected, 1) << "one ball tapped";

    // The rest of the word: the one already selected stays, the others are tapped.
    json rest = game.Send({{"cmd", "spell"}});
    ASSERT_EQ(rest["ok"], true) << rest.dump();
    game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    json after = game.Send({{"cmd", "board"}})["words"];
    // Exactly one word must have gone. Adding on the left avoids a subtraction on unsigned sizes.
    EXPECT_EQ(after.size() + 1, words.size()) << rest.dump();

    game.Send({{"cmd", "msgbox"}, {"text", "one"}});
    json top = game.Send({{"cmd", "msgbox"}, {"text", "two"}});
    game.Send({{"cmd", "advance"}, {"seconds", 0.7}});
    json tap = game.Send({{"cmd", "tapName"}, {"name", "BtnSure"}});
    // "path" is the node that was chosen by name and "hit" the one that took the tap; both must
    // belong to the box opened last.
    EXPECT_EQ(tap["path"], top["path"].get<std::string>() + "/Root/BtnSure") << tap.dump();
    EXPECT_EQ(tap["hit"], tap["path"]);
    EXPECT_EQ(game.Send({{"cmd", "tapName"}, {"name", "NoSuchNode"}})["error"], "not found");
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
