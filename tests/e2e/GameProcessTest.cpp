#include "tests/e2e/GameProcess.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Restores a variable of this process when the scope ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A game started by a test never touches the home of whoever runs the tests: with this
// process's home and XDG folders pointing at a stand-in holding a settings file, the game
// writes its events and save into the test's folder and leaves the stand-in as it was.
TEST(GameProcessTest, TheGameUsesTheTestsFoldersNotTheRealHome) {
    const fs::path dir = fs::temp_directory_path() / ("lf-e2e-home-" + std::to_string(getpid()));
    const fs::path realHome = dir / "real-home";
    fs::remove_all(dir);
    fs::create_directories(realHome / ".config" / "letterfall");
    std::ofstream(realHome / ".config" / "letterfall" / "settings.json")
        << R"({"support.mail": "real@home"})";
    ScopedEnv home("HOME", realHome.string());
    ScopedEnv data("XDG_DATA_HOME", (realHome / ".local/share").string());
    ScopedEnv config("XDG_CONFIG_HOME", (realHome / ".config").string());
    ScopedEnv state("XDG_STATE_HOME", (realHome / ".local/state").string());

    const fs::path run = dir / "run";
    fs::create_directories(run);
    {
        GameProcess game({"--headless", "--driver"}, (run / "stderr.log").string());
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(game.Send({{"cmd", "advance"}, {"seconds", 0.2}})["ok"], true);
        EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(game.Wait(), 0);
    }
    std::vector<std::string> inRealHome;
    for (const auto& entry : fs::recursive_directory_iterator(realHome))
        inRealHome.push_back(fs::relative(entry.path(), realHome).string());
    std::sort(inRealHome.begin(), inRealHome.end());
    EXPECT_EQ(inRealHome, (std::vector<std::string>{".config", ".config/letterfall",
                                                    ".config/letterfall/settings.json"}));
    EXPECT_TRUE(fs::exists(run / "home" / ".local/state/letterfall/events.jsonl"));
    EXPECT_TRUE(fs::exists(run / "home" / ".local/share/letterfall/save.db"));
    fs::remove_all(dir);
}

}  // namespace
