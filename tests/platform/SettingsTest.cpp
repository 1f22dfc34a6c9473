/*
 * Checks how settings are read from a JSON file: texts are kept, a number is passed over, and a
 * malformed file clears what was there before. Tests write a temporary file, load it and then ask
 * Settings for keys.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Settings.h"
#include "tests/support/GameTest.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public GameTest {
protected:
    fs::path Write(const std::string& text) {
        fs::path file = fs::temp_directory_path() / ("lf-settings-" + std::to_string(getpid()) + ".json");
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the path is returned. A second Write in the same process replaces the file.
        std::ofstream(file) << text;
        files.push_back(file);
        return file;
    }
    void TearDown() override {
        for (auto& f : files) fs::remove(f);
        GameTest::TearDown();
    }
    std::vector<fs::path> files;
};

TEST_F(SettingsTest, TextValuesAreReadAndSecretsNeverLogged) {
    ASSERT_TRUE(Settings::Load(Write(R"({"attribution.devKey": "k3Y9s3cr3tValue0123456", "retries": 3})")));
    EXPECT_EQ(Settings::Get("attribution.devKey"), "k3Y9s3cr3tValue0123456");
    EXPECT_FALSE(Settings::Has("retries")) << "only texts are settings";
    EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
    // Looking for the first part of the value catches a shortened print too.
    for (auto& line : LogLines()) EXPECT_EQ(line.find("k3Y9s3cr3t"), std::string::npos) << line;
}

TEST_F(SettingsTest, MissingAndMalformedFilesLeaveNoSettings) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    } cases[] = {{"not json", "{nope", false}, {"an array", "[1]", false}};
    for (auto& c : cases) {
        // Put in first so that a failed load has something to clear.
        Settings::Set("stale", "x");
        EXPECT_EQ(Settings::Load(Write(c.text)), c.ok) << c.name;
        EXPECT_FALSE(Settings::Has("stale")) << c.name;
    }
    // A missing file counts as success, unlike a malformed one.
    EXPECT_TRUE(Settings::Load(fs::temp_directory_path() / "lf-no-such-settings.json"));
    EXPECT_TRUE(LogContains("no "));
}

}  // namespace
