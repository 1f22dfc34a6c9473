/*
 * Checks that a window placement survives a save and a load, and that a file which cannot be used
 * reads as no placement instead of a wrong one. Each test works in a temporary folder of its own
 * process, removed before and after.
 */
#include "app/WindowPlacementFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

class WindowPlacementFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("lf-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(WindowPlacementFileTest, SavedPlacementReadsBackAndAFolderIsMadeForIt) {
    // Neither folder exists yet, so Save has to create both levels.
    const auto file = dir / "config" / "window.json";
    EXPECT_FALSE(WindowPlacementFile::Load(file)) << "nothing saved yet";
    // A negative x is valid, as on a monitor to the left of the main one.
    engine::Window::Placement saved{-40, 120, 540, 960, true};
    ASSERT_TRUE(WindowPlacementFile::Save(file, saved));
    auto read = WindowPlacementFile::Load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -40);
    EXPECT_EQ(read->y, 120);
    EXPECT_EQ(read->width, 540);
    EXPECT_EQ(read->height, 960);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(WindowPlacementFileTest, ABrokenOrUnreasonableFileReadsAsNone) {
    // Broken JSON comes first, then a missing, non-numeric or fractional size, then numbers that
    // parse but are out of range.
    const char* cases[] = {
        "",
        "not json",
        "[1,2,3]",
        R"({"x":0,"y":0,"width":540})",
        R"({"x":0,"y":0,"width":540,"height":"960"})",
        R"({"x":0,"y":0,"width":540.5,"height":960})",
        R"({"x":0,"y":0,"width":50,"height":960})",
        R"({"x":0,"y":0,"width":540,"height":99999999999})",
        R"({"x":1e9,"y":0,"width":540,"height":960})",
    };
    std::filesystem::create_directories(dir);
    const auto file = dir / "window.json";
    for (const char* text : cases) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // Load reads it.
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_FALSE(WindowPlacementFile::Load(file)) << text;
    }
    // A fullscreen flag that is not a boolean is just not fullscreen.
    std::ofstream(file, std::ios::trunc) << R"({"x":5,"y":6,"width":450,"height":800,"fullscreen":"yes"})";
    auto read = WindowPlacementFile::Load(file);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->fullscreen);
}

}  // namespace
