#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// A broken content file stops start-up with one message naming it, and a non-zero exit.
TEST(StartupErrorTest, BrokenContentStopsStartUpWithTheFileAndPath) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;  // empty: the file is removed
        const char* expected;
    } cases[] = {
        {"missing", "cfg_level.json", "", "Json/cfg_level"},
        {"truncated", "Configurer.json", "{\"nMaxMapNum\": 3,", "Json/Configurer"},
        {"wrong field type", "cfg_theme.json", "[{\"themeIndex\": \"one\"}]",
         "Json/cfg_theme: /0/themeIndex"},
        {"not a list", "Stores.json", "{}", "Json/Stores"},
    };
    fs::path source = fs::path(LETTERFALL_RESOURCES_DIR);
    for (auto& c : cases) {
        fs::path dir =
            fs::temp_directory_path() / ("lf-badcontent-" + std::to_string(getpid()) + "-" + c.name);
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        // The content alone is enough to start.
        fs::copy(source / "Json", dir / "Resources" / "Json", fs::copy_options::recursive);
        fs::path target = dir / "Resources" / "Json" / c.file;
        if (c.content.empty())
            fs::remove(target);
        else
            std::ofstream(target) << c.content;
        fs::path log = dir / "stderr.log";
        GameProcess game({"--headless", "--seconds", "1", "--resources", (dir / "Resources").string(),
                          "--save", (dir / "save.db").string()},
                         log.string());
        int exitCode = game.Wait();
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(exitCode, 1) << c.name << "\n" << text.str();
        EXPECT_NE(text.str().find("cannot start: "), std::string::npos) << c.name;
        EXPECT_NE(text.str().find(c.expected), std::string::npos) << c.name << "\n" << text.str();
        fs::remove_all(dir);
    }
}

}  // namespace
