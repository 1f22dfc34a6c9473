// A save file the game refuses is left byte for byte as it was, with nothing beside it but the
// recovery file the game saves to instead, and the next start goes back to that file.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The file's raw bytes, unaltered by newline translation, so comparing two results compares the
// whole file and not just its rows. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another program's database at `path`, made by `sql`.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // One call runs the statements of `sql` in turn, so a case can set the journal mode, create
    // its table and fill it.
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closing the last connection to a WAL database folds the log into the main file and removes
    // the side files, so save.db is alone in its folder before the game starts.
    sqlite3_close(db);
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, and the test reads the names by position: "save.db" sorts
    // before "save.recovered-..." because 'd' comes before 'r'.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RefusedSaveTest, TheRefusedFileIsLeftAsItWasAcrossTwoStarts) {
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"foreign prefs table",
         "CREATE TABLE prefs (name TEXT, kind INTEGER, data); INSERT INTO prefs VALUES ('a', 1, 2);"},
        {"foreign prefs table in WAL mode",
         "PRAGMA journal_mode = WAL; CREATE TABLE prefs (name TEXT, kind INTEGER, data);"
         "INSERT INTO prefs VALUES ('a', 1, 2);"},
        {"prefs table without a key", "CREATE TABLE prefs (key TEXT, type INTEGER, value);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share this path, which differs only by process, so each one clears it first.
        const fs::path dir = fs::temp_directory_path() / ("lf-e2e-refused-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const fs::path saves = dir / "saves";
        fs::create_directories(saves);
        const fs::path save = saves / "save.db";
        MakeDatabase(save, c.sql);
        const std::string before = ReadBytes(save);
        ASSERT_EQ(FilesIn(saves), std::vector<std::string>{"save.db"});

        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            // The logs go beside `saves`, not into it, or they would count among its files.
            GameProcess game({"--headless", "--driver", "--save", save.string()},
                             (dir / ("start-" + std::to_string(start) + ".log")).string());
            ASSERT_TRUE(game.Started());
            if (start == 1) {
                EXPECT_EQ(game.Send({{"cmd", "setPref"}, {"key", "MaxLevel"}, {"int", 3}})["ok"], true);
            } else {
                // Back to the file the first start saved to.
                EXPECT_EQ(game.Send({{"cmd", "getPref"}, {"key", "MaxLevel"}})["value"], 3);
            }
            EXPECT_EQ(game.Send({{"cmd", "quit"}})["ok"], true);
            // The game must have ended before its files are read and listed.
            EXPECT_EQ(game.Wait(), 0);

            // Compared inside EXPECT_TRUE so that a failure does not print the database's bytes.
            EXPECT_TRUE(ReadBytes(save) == before) << "the refused save was changed";
            const std::vector<std::string> files = FilesIn(saves);
            // Two files after the second start as well: it reuses the recovery file instead of
            // adding another. The assert also guards files[1] below.
            ASSERT_EQ(files.size(), 2u) << testing::PrintToString(files);
            EXPECT_EQ(files[0], "save.db");
            EXPECT_TRUE(files[1].starts_with("save.recovered-")) << files[1];
        }
        fs::remove_all(dir);
    }
}

}  // namespace
