// The content checker finds every picture the game could not show: the atlases' sheets and
// frames, the themes' backgrounds and icons, any PNG file that does not decode, and every
// picture or frame a template names that cannot be loaded.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/ResourcesCopy.h"

namespace fs = std::filesystem;

namespace {

// The checker's exit code and its output.
std::pair<int, std::string> Validate(const fs::path& resources) {
    const std::string command = std::string(LETTERFALL_VALIDATE) + " '" + resources.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[4096];
    while (pipe && fgets(chunk, sizeof chunk, pipe)) output += chunk;
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void HalveFile(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

TEST(ValidatePicturesTest, EveryBrokenPictureIsReportedWithItsFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& resources)> breakIt;
        std::string expected;  // one whole line of the output
    } cases[] = {
        {"truncated atlas sheet", [](const fs::path& r) { HalveFile(r / "UI/GameUI.png"); },
         "UI/GameUI.png: cut short: it does not end with the IEND chunk"},
        {"missing atlas index", [](const fs::path& r) { fs::remove(r / "UI/LvUI.json"); },
         "UI/LvUI.json: missing"},
        {"frame outside its sheet",
         [](const fs::path& r) {
             nlohmann::json index = nlohmann::json::parse(std::ifstream(r / "UI/LvUI.json"));
             index["frames"]["btn_map_next"]["x"] = 100000;
             std::ofstream(r / "UI/LvUI.json", std::ios::trunc) << index.dump();
         },
         "UI/LvUI.json: /frames/btn_map_next: the frame reaches outside the "},
        {"missing theme background", [](const fs::path& r) { fs::remove(r / "Background/Theme3.png"); },
         "Json/cfg_theme: /2/themeIndex: Background/Theme3.png: missing"},
        {"truncated theme icon", [](const fs::path& r) { HalveFile(r / "UI/ThemeIcon/bg-1.png"); },
         "Json/cfg_theme: /0/themeIndex: UI/ThemeIcon/bg-1.png: cut short: it does not end with the IEND "
         "chunk"},
        // Whole at both ends, scrambled in between: only decoding tells.
        {"scrambled map page",
         [](const fs::path& r) {
             const fs::path page = r / "MapBgs/page_2.png";
             std::fstream file(page, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(200);
             file << std::string(2000, '\x5a');
         },
         "MapBgs/page_2.png: does not decode as a picture"},
        // Named by the templates only: found by building each one.
        {"frame a template names missing from its atlas",
         [](const fs::path& r) {
             nlohmann::json index = nlohmann::json::parse(std::ifstream(r / "UI/GameUI.json"));
             index["frames"].erase("btn_green");
             std::ofstream(r / "UI/GameUI.json", std::ios::trunc) << index.dump();
         },
         "prefab/MsgBoxDialog: names a picture that cannot be loaded: 图片名:btn_green;在图集中找不到"},
        {"picture a template names missing", [](const fs::path& r) { fs::remove(r / "Flowers/soil.png"); },
         "prefab/MapFlower: names a picture that cannot be loaded: load texture2d error file:Flowers/soil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("lf-validate-art-" + std::to_string(getpid()));
        fs::remove_all(dir);
        MakeResourcesCopy(dir / "Resources", {"UI", "Background", "MapBgs", "Flowers"});
        c.breakIt(dir / "Resources");
        auto [exitCode, output] = Validate(dir / "Resources");
        EXPECT_EQ(exitCode, 1) << output;
        EXPECT_NE(("\n" + output).find("\n" + c.expected), std::string::npos)
            << "no \"" << c.expected << "\" in:\n"
            << output;
        fs::remove_all(dir);
    }
}

// The same copy, unbroken, passes: the reports above come from the breakage alone.
TEST(ValidatePicturesTest, TheUnbrokenCopyPasses) {
    const fs::path dir = fs::temp_directory_path() / ("lf-validate-art-ok-" + std::to_string(getpid()));
    fs::remove_all(dir);
    MakeResourcesCopy(dir / "Resources", {"UI", "Background", "MapBgs", "Flowers"});
    auto [exitCode, output] = Validate(dir / "Resources");
    EXPECT_EQ(exitCode, 0) << output;
    fs::remove_all(dir);
}

}  // namespace
