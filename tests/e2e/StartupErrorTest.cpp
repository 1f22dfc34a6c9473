/*
 * Runs the game as a child process with one thing wrong in its resources or its font setting, and
 * checks that it exits with 1 and reports the expected fault. The tests share one path: a table of
 * cases, a fresh temporary folder filled by MakeResourcesCopy, the damage, a GameProcess run, then
 * a search of its log. Only folders that were copied may be damaged, since the rest are links to
 * the shipped ones. The log is read after Wait, when the process has nothing more to write.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ResourcesCopy.h"

namespace fs = std::filesystem;
using nlohmann::json;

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
    for (auto& c : cases) {
        // The case name is part of the path, so each case has its own folder; clearing it removes
        // what an earlier process with the same id may have left.
        fs::path dir =
            fs::temp_directory_path() / ("lf-badcontent-" + std::to_string(getpid()) + "-" + c.name);
        fs::remove_all(dir);
        // Json is a real copy because the case removes or overwrites a file in it.
        MakeResourcesCopy(dir / "Resources", {"Json"});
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
        // Searched apart from the prefix above, so the wording around the file name is free to
        // change. Where a field is at fault its JSON path is expected too: /0/themeIndex is that
        // field in the first list element.
        EXPECT_NE(text.str().find(c.expected), std::string::npos) << c.name << "\n" << text.str();
        fs::remove_all(dir);
    }
}

// Levels that decode but that the game cannot play stop start-up with the content checker's
// own message: the same rules as tools/validate, run over what start-up decoded.
TEST(StartupErrorTest, ALevelTheGameCannotPlayStopsStartUpWithTheCheckersMessage) {
    // Declared before the table because the 40-letter case captures it and `longBalls` by
    // reference, and both must outlive the loop that runs the edits.
    const std::string longWord(40, 'Q');
    json longBalls = json::array();
    // One ball for each letter, so the word is spelled correctly and its length is what breaks the
    // rules: 40 balls against the 4 allowed.
    for (char c : longWord) longBalls.push_back({{"cr", std::string(1, c)}, {"size", 100}});
    struct Case {
        const char* name;
        const char* file;  // edited as JSON by `edit`
        // Changes the parsed file in place and leaves the rest as shipped. The first case, for
        // instance, sets the third ball of OWL to X, and the message must then quote "OWX".
        std::function<void(json&)> edit;
        std::string expected;
    } cases[] = {
        {"balls that do not spell their word", "cfg_level.json",
         [](json& levels) { levels[0]["details"]["OWL"][2]["cr"] = "X"; },
         "letterfall: cannot start: Json/cfg_level: /0/details/OWL: the balls spell \"OWX\", not \"OWL\""},
        {"an empty word list", "cfg_level.json",
         [](json& levels) {
             levels[0]["words"] = json::array();
             // The details go with the words, so no entry is left for a word the level no longer
             // lists.
             levels[0]["details"] = json::object();
         },
         "letterfall: cannot start: Json/cfg_level: /0/words: the level has no target words"},
        {"a 40-letter word", "cfg_level.json",
         [&](json& levels) {
             levels[0]["words"] = json::array({longWord});
             // Keyed by the same word as the list above, so the word has its balls and the
             // complaint is about their number.
             levels[0]["details"] = json::object({{longWord, longBalls}});
         },
         "letterfall: cannot start: Json/cfg_level: /0/details/" + longWord + ": \"" + longWord +
             "\" takes 40 balls; at most 4 are allowed"},
        {"a challenge level with too few balls", "cfg_challenge1.json",
         [](json& levels) {
             // OWL, the first level's word, has its definition whatever the pools hold.
             levels[0]["words"] = json::array({"OWL"});
             levels[0]["details"] = json::object({{"OWL", json::array({{{"cr", "O"}, {"size", 100}},
                                                                       {{"cr", "W"}, {"size", 100}},
                                                                       {{"cr", "L"}, {"size", 100}}})}});
             // With the storages emptied, the three balls above are all the level holds: 3, one
             // short of the pool's minimum of 4.
             levels[0]["storages"] = json::array();
         },
         "letterfall: cannot start: Json/cfg_challenge1: /0: the level holds 3 balls; every level of this "
         "pool needs at least 4"},
        {"a target word without a definition", "EnglishTranslation.json",
         [](json& table) { table.erase("OWL"); },
         "letterfall: cannot start: Json/cfg_level: /0/words/0: \"OWL\" has no entry in "
         "Json/EnglishTranslation"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("lf-badlevel-" + std::to_string(getpid()));
        fs::remove_all(dir);
        MakeResourcesCopy(dir / "Resources", {"Json"});
        const fs::path target = dir / "Resources" / "Json" / c.file;
        // The copy is read to its end here, before the truncating open below empties it.
        json document = json::parse(std::ifstream(target));
        c.edit(document);
        std::ofstream(target, std::ios::trunc) << document.dump();
        const fs::path log = dir / "stderr.log";
        GameProcess game({"--headless", "--seconds", "1", "--resources", (dir / "Resources").string(),
                          "--save", (dir / "save.db").string()},
                         log.string(),
                         {{"XDG_STATE_HOME", (dir / "state").string()},
                          {"XDG_CONFIG_HOME", (dir / "config").string()},
                          {"XDG_DATA_HOME", (dir / "data").string()}});
        const int exitCode = game.Wait();
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        EXPECT_EQ(exitCode, 1) << text.str();
        // The added newline makes the message end its line, so extra text after it fails the case.
        EXPECT_NE(text.str().find(c.expected + "\n"), std::string::npos)
            << "no \"" << c.expected << "\" in:\n"
            << text.str();
        fs::remove_all(dir);
    }
}

// Without its font or an atlas the game would show no text or white boxes: start-up stops and
// says which file is at fault. A truncated sheet is caught without decoding it.
TEST(StartupErrorTest, AMissingFontOrAMissingOrTruncatedAtlasStopsStartUp) {
    const std::string missingFont = (fs::temp_directory_path() / "lf-no-such-font.ttf").string();
    struct Case {
        const char* name;
        // Damages the copied folder it is given. The two font cases leave it whole and put their
        // fault in `environment`.
        std::function<void(const fs::path& resources)> breakIt;
        std::vector<std::pair<std::string, std::string>> environment;
        std::string expected;
    } cases[] = {
        {"truncated sheet",
         [](const fs::path& r) {
             const fs::path sheet = r / "UI" / "GameUI.png";
             const auto size = fs::file_size(sheet);
             // Keeps the first half, so the sheet still begins as a PNG and only its end is
             // missing.
             fs::resize_file(sheet, size / 2);
         },
         {},
         "letterfall: cannot start: UI/GameUI.png: cut short: it does not end with the IEND chunk"},
        {"truncated loading-screen sheet",
         [](const fs::path& r) {
             const fs::path sheet = r / "UI" / "Loading.png";
             // One byte is enough: a PNG closes with the 12-byte IEND chunk, and this cuts into
             // its checksum.
             fs::resize_file(sheet, fs::file_size(sheet) - 1);
         },
         {},
         "letterfall: cannot start: UI/Loading.png: cut short: it does not end with the IEND chunk"},
        {"missing sheet",
         [](const fs::path& r) { fs::remove(r / "UI" / "LvUI.png"); },
         {},
         "letterfall: cannot start: UI/LvUI.png: missing"},
        {"sheet that is not a picture",
         [](const fs::path& r) {
             // 4096 bytes without a PNG signature. The end chunk is absent as well, yet the
             // message must be about the file's type, not about a cut.
             std::ofstream(r / "UI" / "LvUI.png", std::ios::trunc) << std::string(4096, 'x');
         },
         {},
         "letterfall: cannot start: UI/LvUI.png: not a PNG picture"},
        {"missing index",
         [](const fs::path& r) { fs::remove(r / "UI" / "GameUI.json"); },
         {},
         "letterfall: cannot start: UI/GameUI.json: missing"},
        {"missing font",
         [](const fs::path&) {},
         {{"LETTERFALL_FONT", missingFont}},
         "letterfall: cannot start: " + missingFont + ": missing (the labels' font"},
        {"a font file that is not a font",
         [](const fs::path&) {},
         {{"LETTERFALL_FONT", LETTERFALL_RESOURCES_DIR "/Json/cfg_level.json"}},
         "letterfall: cannot start: " LETTERFALL_RESOURCES_DIR
         "/Json/cfg_level.json: not a TrueType or OpenType font"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("lf-badart-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // UI has to be a real copy here: resizing or removing a sheet through a link would damage
        // the shipped art.
        MakeResourcesCopy(dir / "Resources", {"UI"});
        c.breakIt(dir / "Resources");
        // A copy, so the case's own row stays as written while the folders for state, settings and
        // data are added to it.
        auto environment = c.environment;
        environment.insert(environment.end(), {{"XDG_STATE_HOME", (dir / "state").string()},
                                               {"XDG_CONFIG_HOME", (dir / "config").string()},
                                               {"XDG_DATA_HOME", (dir / "data").string()}});
        const fs::path log = dir / "stderr.log";
        GameProcess game({"--headless", "--seconds", "1", "--resources", (dir / "Resources").string(),
                          "--save", (dir / "save.db").string()},
                         log.string(), environment);
        const int exitCode = game.Wait();
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        EXPECT_EQ(exitCode, 1) << text.str();
        // No newline is added here, unlike in the level test, because the missing-font text stops
        // inside a bracket that the game's message carries on.
        EXPECT_NE(text.str().find(c.expected), std::string::npos) << "no \"" << c.expected << "\" in:\n"
                                                                  << text.str();
        fs::remove_all(dir);
    }
}

}  // namespace
