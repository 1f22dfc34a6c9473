// Start-up's quick reading of the level files: it reads the shipped files exactly as the strict
// reader does, and leaves every file it could read differently to the strict reader, so
// start-up's levels and errors are the strict reader's in every case.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ContentReader.h"
#include "config/LevelListReader.h"
#include "tests/config/ContentFixture.h"

namespace {

// Every field, the run-time counters too.
void ExpectSameLevels(const std::vector<LevelData>& quick, const std::vector<LevelData>& strict) {
    // Stops before the loop when the counts differ, since the loop indexes both lists by the size
    // of the first.
    ASSERT_EQ(quick.size(), strict.size());
    for (std::size_t i = 0; i < quick.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const LevelData& a = quick[i];
        const LevelData& b = strict[i];
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.words, b.words);
        EXPECT_EQ(a.storages, b.storages);
        EXPECT_EQ(a.nLetterTipsUseCount, b.nLetterTipsUseCount);
        EXPECT_EQ(a.nBollTipsUseCount, b.nBollTipsUseCount);
        EXPECT_EQ(a.nFindBonusWordCount, b.nFindBonusWordCount);
        // Must hold before the walk below, which advances an iterator over the second map without
        // checking for its end.
        ASSERT_EQ(a.details.size(), b.details.size());
        // Steps through both maps side by side, so the words have to come in the same order as
        // well as carry the same balls.
        auto other = b.details.begin();
        for (const auto& [word, letters] : a.details) {
            EXPECT_EQ(word, other->first);
            EXPECT_EQ(letters, other->second);
            ++other;
        }
    }
}

// Parses and decodes in two steps and gives the levels, or an empty list if either step fails. The
// failure is recorded without ending the test, and the empty list then fails the size comparison
// too.
std::vector<LevelData> Strict(std::string_view file, std::string_view text) {
    auto document = ContentReader::Parse(file, text);
    // The message is built only when the check fails, so Error() is not called on a successful
    // result.
    EXPECT_TRUE(document) << document.Error().Message();
    if (!document) return {};
    auto levels = ContentReader::Decode<std::vector<LevelData>>(file, document.Value());
    EXPECT_TRUE(levels) << levels.Error().Message();
    return levels ? levels.Value() : std::vector<LevelData>{};
}

TEST(LevelListReaderTest, TheShippedLevelFilesReadAsTheStrictReaderReadsThem) {
    std::vector<std::string_view> files{ContentReader::kLevelFile};
    files.insert(files.end(), ContentReader::kChallengeFiles.begin(), ContentReader::kChallengeFiles.end());
    for (std::string_view file : files) {
        SCOPED_TRACE(std::string(file));
        // Opened straight from the resources folder, not through the fixture. If the file cannot
        // be opened the text stays empty, which the quick reader declines, so the test fails at
        // the assertion below instead of passing on nothing.
        std::ifstream in(std::string(LETTERFALL_RESOURCES_DIR) + "/" + std::string(file) + ".json",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto quick = LevelListReader::Read(text.str());
        ASSERT_TRUE(quick.has_value()) << "the shipped file needs the strict reader";
        EXPECT_FALSE(quick->empty());
        ExpectSameLevels(*quick, Strict(file, text.str()));
    }
}

// Supplies the folder into which the next test writes its level files.
class LevelListReaderFileTest : public ContentFixture {};

// Checks two things per text: whether the quick reader accepts it, and whether loading the level
// file without notes gives the same outcome as loading it with them, be it levels or an error.
TEST_F(LevelListReaderFileTest, StartUpReadsEveryFileAsTheStrictReaderDoes) {
    // The second ball names its size before its text, so the accepted cases also show that the
    // order of members does not matter.
    const std::string ab = R"("details": {"AB": [{"cr": "A", "size": 60}, {"size": 70, "cr": "B"}]})";
    // Where the last field is false, the text is not necessarily invalid. It only means the quick
    // reader must decline it, for example a size of 60.0 or a member given twice; whether loading
    // succeeds is left to the comparison of the two results.
    struct Case {
        const char* name;
        std::string text;
        bool quick;  // the quick reader takes it
    } cases[] = {
        {"the least a level needs", "[{\"words\": [\"AB\"], " + ab + "}]", true},
        {"every member",
         "[{\"title\": \"Letters\", \"words\": [\"AB\"], " + ab +
             ", \"storages\": [\"BA\", \"ABA\"], \"nLetterTipsUseCount\": 1, \"nBollTipsUseCount\": -2, "
             "\"nFindBonusWordCount\": 3}, {\"details\": {}, \"words\": []}]",
         true},
        {"no levels", "[]", true},
        {"a member no level has", "[{\"words\": [\"AB\"], \"id\": 7, " + ab + "}]", false},
        {"a member twice", "[{\"title\": \"X\", \"words\": [\"AB\"], \"title\": \"Y\", " + ab + "}]", false},
        {"a word's balls twice",
         R"([{"words": ["AB"], "details": {"AB": [{"cr": "A", "size": 60}], "AB": [{"cr": "AB", "size": 60}]}}])",
         false},
        {"a ball's member twice",
         R"([{"words": ["A"], "details": {"A": [{"cr": "A", "cr": "B", "size": 60}]}}])", false},
        {"a size with a fraction", R"([{"words": ["A"], "details": {"A": [{"cr": "A", "size": 60.0}]}}])",
         false},
        {"a size as text", R"([{"words": ["A"], "details": {"A": [{"cr": "A", "size": "60"}]}}])", false},
        {"a size out of range", R"([{"words": ["A"], "details": {"A": [{"cr": "A", "size": 3000000000}]}}])",
         false},
        {"no details", R"([{"words": ["A"]}])", false},
        {"a ball without its text", R"([{"words": ["A"], "details": {"A": [{"size": 60}]}}])", false},
        {"a null title", "[{\"title\": null, \"words\": [\"AB\"], " + ab + "}]", false},
        {"a word that is a number", "[{\"words\": [7], " + ab + "}]", false},
        {"balls that are not a list", R"([{"words": ["A"], "details": {"A": {"cr": "A", "size": 60}}}])",
         false},
        {"an object of levels", "{\"1\": {\"words\": [\"AB\"], " + ab + "}}", false},
        {"a level that is a list", "[[]]", false},
        {"cut short", "[{\"words\": [\"AB\"], " + ab, false},
        {"text after the list", "[{\"words\": [\"AB\"], " + ab + "}] x", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelListReader::Read(c.text).has_value(), c.quick);
        // Every case overwrites the same file, so both loads below read exactly the text the quick
        // reader was just given.
        WriteFile(ContentReader::kLevelFile, c.text);
        ContentReader::Notes notes;
        auto startUp = ContentReader::LoadLevels(ContentReader::kLevelFile);
        // Passing a place for notes is the only difference between the two calls, so it alone
        // selects the strict reading to compare against.
        auto strict = ContentReader::LoadLevels(ContentReader::kLevelFile, &notes);
        // Has to stop the test on a mismatch, because the branches below take the value or the
        // error from both results according to the strict one alone.
        ASSERT_EQ(startUp.Ok(), strict.Ok());
        if (strict)
            ExpectSameLevels(startUp.Value(), strict.Value());
        else
            EXPECT_EQ(startUp.Error().Message(), strict.Error().Message());
    }
}

}  // namespace
