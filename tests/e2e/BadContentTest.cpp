#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ResourcesCopy.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

// Every content file start-up cannot do without, broken in each of the ways a file gets
// broken in the field (lost, emptied, cut short by a full disk, replaced by another file,
// edited by hand), must stop start-up with one message naming it, and a non-zero exit rather
// than a crash.
struct Breakage {
    const char* name;
    // The broken text from the shipped one; the file is removed when `remove` is set.
    std::function<std::string(const std::string& shipped)> make;
    bool remove = false;
    // The JSON pointer the message must also name; empty when the whole file is at fault.
    std::function<std::string(const std::string& shipped)> pointer;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The first member of the file's first record: of the first element of an array file, or of
// the document itself. Its pointer, e.g. "/0/title".
std::string FirstMember(ordered_json& document, ordered_json** value) {
    ordered_json* record = &document;
    std::string pointer;
    if (document.is_array() && !document.empty()) {
        record = &document[0];
        pointer = "/0";
    }
    if (!record->is_object() || record->empty()) return {};
    auto member = record->begin();
    *value = &member.value();
    return pointer + "/" + member.key();
}

// The shipped file with its first member's value replaced by `replace(value)`, dumped.
std::string WithFirstMember(const std::string& shipped,
                            const std::function<ordered_json(const ordered_json&)>& replace) {
    ordered_json document = ordered_json::parse(shipped);
    ordered_json* value = nullptr;
    if (FirstMember(document, &value).empty()) return shipped;
    *value = replace(*value);
    return document.dump(1);
}

std::string FirstMemberPointer(const std::string& shipped) {
    ordered_json document = ordered_json::parse(shipped);
    ordered_json* value = nullptr;
    return FirstMember(document, &value);
}

const std::vector<Breakage>& Breakages() {
    static const std::vector<Breakage> breakages = {
        {"missing", nullptr, true, nullptr},
        {"empty", [](const std::string&) { return std::string(); }, false, nullptr},
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }, false, nullptr},
        {"wrong JSON type",
         [](const std::string& s) { return ordered_json::parse(s).is_array() ? "{}" : "[]"; }, false,
         nullptr},
        // An object where a value is expected and a number where an object is: no field of
        // any file takes both, whatever its own type (an id may be a number or a text).
        {"field of the wrong type",
         [](const std::string& s) {
             return WithFirstMember(s, [](const ordered_json& v) {
                 return v.is_object() ? ordered_json(7) : ordered_json{{"seven", 7}};
             });
         },
         false, FirstMemberPointer},
        // A number no double holds, as a hand edit or a generator bug writes it.
        {"number out of range",
         [](const std::string& s) {
             std::string text =
                 WithFirstMember(s, [](const ordered_json&) { return ordered_json("@NUMBER@"); });
             text.replace(text.find("\"@NUMBER@\""), 10, "1e999");
             return text;
         },
         false, nullptr},
    };
    return breakages;
}

class BadContentTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() / ("lf-bad-" + std::to_string(getpid()) + "-" + Sanitised(GetParam()));
        fs::remove_all(dir);
        MakeResourcesCopy(dir / "Resources", {"Json", "Tutorials"});
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Sanitised(std::string name) {
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

    // Runs the game on the copy; the exit code and standard error.
    std::pair<int, std::string> Start() {
        fs::path log = dir / "stderr.log";
        GameProcess game({"--headless", "--seconds", "0.5", "--resources", (dir / "Resources").string(),
                          "--save", (dir / "save.db").string()},
                         log.string(),
                         {{"XDG_STATE_HOME", (dir / "state").string()},
                          {"XDG_CONFIG_HOME", (dir / "config").string()},
                          {"XDG_DATA_HOME", (dir / "data").string()}});
        int exitCode = game.Wait();
        return {exitCode, ReadAll(log)};
    }

    fs::path dir;
};

TEST_P(BadContentTest, EveryBreakageStopsStartUpWithAMessageNamingTheFile) {
    const std::string resource = GetParam();
    const fs::path file = dir / "Resources" / (resource + ".json");
    if (!fs::exists(file)) GTEST_SKIP() << resource << " is not shipped";
    const std::string shipped = ReadAll(file);
    for (const Breakage& breakage : Breakages()) {
        SCOPED_TRACE(resource + ", " + breakage.name);
        if (breakage.remove)
            fs::remove(file);
        else
            WriteAll(file, breakage.make(shipped));
        auto [exitCode, log] = Start();
        WriteAll(file, shipped);

        EXPECT_LT(exitCode, 128) << "ended by signal " << exitCode - 128 << "\n" << log;
        EXPECT_NE(exitCode, 0) << log;
        const std::string expected = "cannot start: " + resource + ": ";
        EXPECT_NE(log.find(expected), std::string::npos) << "no \"" << expected << "\" in:\n" << log;
        if (breakage.pointer) {
            const std::string pointer = expected + breakage.pointer(shipped);
            EXPECT_NE(log.find(pointer), std::string::npos) << "no \"" << pointer << "\" in:\n" << log;
        }
    }
}

// Start-up's own list (InitBaseData::LoadContent): the level and challenge files, the
// catalogues, the translation and language files, the map's tables and its layouts (the first
// and the last map stand for all), the tutorial indexes and a script. The lucky wheel's and the sign-in's
// files are optional and not listed.
INSTANTIATE_TEST_SUITE_P(
    RequiredFiles, BadContentTest,
    ::testing::Values("Json/Configurer", "Json/Stores", "Json/cfg_level", "Json/cfg_challenge1",
                      "Json/cfg_challenge2", "Json/cfg_challenge3", "Json/cfg_theme", "Json/map_info",
                      "Json/cfbt_notification", "Json/cfbt_notificationMessage", "Json/EnglishTranslation",
                      "Json/cf_lang", "Json/cfg_flower", "Json/CfgMaps/FlowersOutPut", "Json/CfgMaps/Map1",
                      "Json/CfgMaps/Map15", "Tutorials/GameScene", "Tutorials/MapScene", "Tutorials/Level1"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        name = name.substr(name.rfind('/') + 1);
        return name;
    });

// The translation file is decoded while the loading screen runs: a run long enough to reach the
// map stops where the loading screen would hand over, with the same one line, once.
TEST(BadContentHandOverTest, ABrokenTranslationStopsTheGameBeforeTheMap) {
    fs::path dir = fs::temp_directory_path() / ("lf-bad-handover-" + std::to_string(getpid()));
    fs::remove_all(dir);
    MakeResourcesCopy(dir / "Resources", {"Json"});
    const fs::path file = dir / "Resources" / "Json" / "EnglishTranslation.json";
    ordered_json table = ordered_json::parse(ReadAll(file));
    const std::string word = table.begin().key();
    table[word] = {{"noun", "not a list"}};
    WriteAll(file, table.dump());
    fs::path log = dir / "stderr.log";
    GameProcess game({"--headless", "--seconds", "3", "--resources", (dir / "Resources").string(), "--save",
                      (dir / "save.db").string()},
                     log.string(),
                     {{"XDG_STATE_HOME", (dir / "state").string()},
                      {"XDG_CONFIG_HOME", (dir / "config").string()},
                      {"XDG_DATA_HOME", (dir / "data").string()}});
    const int exitCode = game.Wait();
    const std::string text = ReadAll(log);
    EXPECT_EQ(exitCode, 1) << text;
    const std::string expected = "letterfall: cannot start: Json/EnglishTranslation: /" + word +
                                 "/noun: expected an array of definitions";
    const auto at = text.find(expected);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("letterfall: cannot start", at + 1), std::string::npos) << text;
    fs::remove_all(dir);
}

// The same copy, unbroken, starts and runs: the failures above come from the breakage alone.
TEST(BadContentControlTest, TheUnbrokenCopyStartsAndRuns) {
    fs::path dir = fs::temp_directory_path() / ("lf-bad-control-" + std::to_string(getpid()));
    fs::remove_all(dir);
    MakeResourcesCopy(dir / "Resources", {"Json"});
    fs::path log = dir / "stderr.log";
    GameProcess game(
        {"--headless", "--seconds", "0.5", "--resources", (dir / "Resources").string(), "--save",
         (dir / "save.db").string()},
        log.string(),
        {{"XDG_STATE_HOME", (dir / "state").string()}, {"XDG_CONFIG_HOME", (dir / "config").string()}});
    EXPECT_EQ(game.Wait(), 0) << ReadAll(log);
    EXPECT_EQ(ReadAll(log).find("cannot start"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
