#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

using nlohmann::json;

namespace {

constexpr const char* kMarkers = "LevelEditor/View/Viewport/Content/Map1/Positions/";
constexpr const char* kItems = "MainCanvas/MainRoot/MapScene(Clone)/MapScroll/Content/Items/";

// The map authoring flow: a spot of map 1 dragged in the editor and written, the draft turned
// into the map layouts by the content generator and checked, and the game showing the spot
// where the author put it.
class MapEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lf-e2e-editor-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::pair<std::string, std::string>> Xdg(const std::string& who) const {
        return {{"XDG_STATE_HOME", (dir / who / "state").string()},
                {"XDG_CONFIG_HOME", (dir / who / "config").string()},
                {"XDG_DATA_HOME", (dir / who / "data").string()}};
    }
    // Runs a tool with its arguments (no shell); its exit code.
    static int Run(const std::vector<std::string>& args) {
        pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    std::filesystem::path dir;
};

// The level spots of the shipped map 1, in level order.
json ShippedLevels() {
    std::ifstream in(std::filesystem::path(LETTERFALL_RESOURCES_DIR) / "Json" / "CfgMaps" / "Map1.json");
    return json::parse(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()))["lvs"];
}

TEST_F(MapEditorTest, ASpotDraggedInTheEditorStandsThereOnTheGamesMap) {
    // 1. The author drags level 2 of map 1 and writes the draft.
    auto editor =
        std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--driver", "--edit-map", "1"},
                                      (dir / "editor.log").string(), Xdg("author"));
    ASSERT_TRUE(editor->Started());
    editor->Send({{"cmd", "advance"}, {"seconds", 0.2}});
    json before = editor->Send({{"cmd", "find"}, {"path", std::string(kMarkers) + "L2"}});
    ASSERT_EQ(before["ok"], true) << before.dump();
    const double x = before["node"]["x"], y = before["node"]["y"];
    EXPECT_EQ(editor->Send({{"cmd", "drag"}, {"x", x}, {"y", y}, {"dx", 100}, {"dy", 50}})["ok"], true);
    json after = editor->Send({{"cmd", "find"}, {"path", std::string(kMarkers) + "L2"}});
    EXPECT_DOUBLE_EQ(after["node"]["x"].get<double>(), x + 100);
    EXPECT_DOUBLE_EQ(after["node"]["y"].get<double>(), y + 50);
    json write = editor->Send({{"cmd", "tap"}, {"path", "LevelEditor/Toolbar/BtnWrite"}});
    EXPECT_EQ(write["hit"], "LevelEditor/Toolbar/BtnWrite") << write.dump();
    EXPECT_EQ(editor->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(editor->Wait(), 0);
    const auto drafts = dir / "author" / "data" / "letterfall" / "Game" / "LevelEditor" / "Json";
    std::ifstream in(drafts / "Map1.json");
    ASSERT_TRUE(in) << "the draft is written under the data folder";
    const json draft =
        json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    const json shipped = ShippedLevels();
    const int x2 = shipped[1]["pos"]["x"], y2 = shipped[1]["pos"]["y"];
    EXPECT_EQ(draft["lvs"][1], (json{{"x", x2 + 100}, {"y", y2 + 50}}))
        << "level 2 stood at " << x2 << ", " << y2;

    // 2. The draft becomes the map layouts of a copy of the game's content, which passes the checker.
    const auto resources = dir / "Resources";
    std::filesystem::copy(LETTERFALL_RESOURCES_DIR, resources, std::filesystem::copy_options::recursive);
    ASSERT_EQ(Run({LETTERFALL_CONTENTGEN, "--seed", "20261223", "--out", resources.string(), "--map-drafts",
                   drafts.string()}),
              0);
    ASSERT_EQ(Run({LETTERFALL_VALIDATE, resources.string()}), 0);

    // 3. A fresh player of that content finds level 2 where the author put it.
    auto game = std::make_unique<GameProcess>(
        std::vector<std::string>{"--headless", "--driver", "--seed", "4", "--resources", resources.string()},
        (dir / "game.log").string(), Xdg("player"));
    ASSERT_TRUE(game->Started());
    game->Send({{"cmd", "advance"}, {"seconds", 6}});
    // The map's first tutorial holds every other tap until level 1 is touched; its dialog is
    // then closed.
    json tutorial = game->Send({{"cmd", "tutorial"}});
    ASSERT_EQ(tutorial["type"], "TouchLevel1") << tutorial.dump();
    game->Send({{"cmd", "tap"}, {"x", tutorial["target"]["x"]}, {"y", tutorial["target"]["y"]}});
    game->Send({{"cmd", "advance"}, {"seconds", 1.5}});
    game->Send({{"cmd", "tap"}, {"path", "MainCanvas/MainRoot/LvDialog(Clone)/Root/BtnClose"}});
    game->Send({{"cmd", "advance"}, {"seconds", 1}});
    json level1 = game->Send({{"cmd", "find"}, {"path", std::string(kItems) + "Lv"}});
    ASSERT_EQ(level1["ok"], true) << level1.dump();
    const double x1 = level1["node"]["x"], y1 = level1["node"]["y"];
    // Where level 2 stands now and stood before, from level 1 (map units are canvas units).
    const int dx = x2 - shipped[0]["pos"]["x"].get<int>(), dy = y2 - shipped[0]["pos"]["y"].get<int>();
    json moved = game->Send({{"cmd", "tap"}, {"x", x1 + dx + 100}, {"y", y1 + dy + 50}});
    EXPECT_EQ(moved["hit"], std::string(kItems) + "Lv") << moved.dump();
    json old = game->Send({{"cmd", "tap"}, {"x", x1 + dx}, {"y", y1 + dy}});
    EXPECT_NE(old["hit"], std::string(kItems) + "Lv") << "nothing left where level 2 stood";
    EXPECT_EQ(game->Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game->Wait(), 0);
}

TEST_F(MapEditorTest, AMapThatCannotBeReadStopsTheEditorWithItsReason) {
    auto editor =
        std::make_unique<GameProcess>(std::vector<std::string>{"--headless", "--driver", "--edit-map", "99"},
                                      (dir / "editor.log").string(), Xdg("author"));
    ASSERT_TRUE(editor->Started());
    EXPECT_NE(editor->Wait(), 0);
    std::ifstream in(dir / "editor.log");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("letterfall: cannot edit map 99: Json/CfgMaps/Map99"), std::string::npos) << log;
}

}  // namespace
