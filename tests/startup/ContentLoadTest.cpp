// Start-up's content loading on a copy of the shipped content: the checker and start-up read
// the same files the same way, the optional files, and the content belonging to its context.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/NotificationMessageCfg.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "foundation/Lang.h"
#include "foundation/SceneMgr.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/config/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

class ContentLoadTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The content files are copied, to be broken; the pictures and sounds are linked.
        const fs::path shipped = LETTERFALL_RESOURCES_DIR;
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const fs::path to = Root() / entry.path().filename();
            if (entry.path().filename() == "Json")
                fs::copy(entry.path(), to,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            else
                fs::create_directory_symlink(entry.path(), to);
        }
    }

    std::string Read(std::string_view path) const {
        std::ifstream in(Root() / (std::string(path) + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The file with the first member of its first record (or of the document) turned into an
    // object: a value of the wrong type, so the error names a JSON path.
    void BreakFirstMember(std::string_view path) const {
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(Read(path));
        nlohmann::ordered_json* record = document.is_array() ? &document[0] : &document;
        record->begin().value() = nlohmann::ordered_json{{"seven", 7}};
        WriteFile(path, document.dump(1));
    }

    // What the checker's reading reports for the folder.
    static std::vector<ContentError> CheckerProblems() {
        ContentCheck check(engine::Resources::Root());
        ContentRules::ReadFiles(check);
        return check.Violations();
    }
};

TEST_F(ContentLoadTest, EveryFileBrokenStopsStartUpWithTheCheckersOwnError) {
    for (const ContentReader::File& file : ContentReader::Files()) {
        SCOPED_TRACE(std::string(file.sPath));
        const std::string shipped = Read(file.sPath);
        BreakFirstMember(file.sPath);

        // The translation file is decoded on a worker: its error comes when start-up waits for it.
        EXPECT_FALSE(InitBaseData::LoadContent() && InitBaseData::FinishContent());
        ASSERT_TRUE(InitBaseData::LoadError().has_value());
        const ContentError& error = *InitBaseData::LoadError();
        EXPECT_EQ(error.sFile, file.sPath);
        EXPECT_TRUE(error.sPath.starts_with("/")) << error.Message();
        bool reported = false;
        for (const ContentError& problem : CheckerProblems()) reported |= problem == error;
        EXPECT_TRUE(reported) << "the checker does not report " << error.Message();

        WriteFile(file.sPath, shipped);
    }
    EXPECT_TRUE(InitBaseData::LoadContent()) << InitBaseData::LoadError()->Message();
}

TEST_F(ContentLoadTest, ABrokenLanguageTableStopsStartUpAsTheCheckerReportsIt) {
    BreakFirstMember(Lang::PATH);
    EXPECT_FALSE(InitBaseData::LoadContent());
    ASSERT_TRUE(InitBaseData::LoadError().has_value());
    EXPECT_TRUE(InitBaseData::LoadError()->Message().starts_with(Lang::PATH + ": /0/"))
        << InitBaseData::LoadError()->Message();
    ContentCheck check(Root());
    ContentRules::LanguageTable(check);
    ASSERT_EQ(check.Violations().size(), 1u);
    EXPECT_EQ(check.Violations().front(), *InitBaseData::LoadError());
}

TEST_F(ContentLoadTest, TheSignInAndWheelFilesMayBeAbsentButNotBroken) {
    ASSERT_TRUE(InitBaseData::LoadContent()) << InitBaseData::LoadError()->Message();
    EXPECT_EQ(Global::ltSignIn().size(), static_cast<std::size_t>(ContentRules::kSignInDays));
    EXPECT_FALSE(Global::ltTurntable().empty());

    RestartProcess();
    engine::Resources::SetRoot(Root());
    fs::remove(Root() / "Json" / "SignIn.json");
    fs::remove(Root() / "Json" / "Turntable.json");
    ASSERT_TRUE(InitBaseData::LoadContent()) << InitBaseData::LoadError()->Message();
    EXPECT_TRUE(Global::ltSignIn().empty());
    EXPECT_TRUE(Global::ltTurntable().empty());
    // The checker still asks for both.
    EXPECT_EQ(CheckerProblems().size(), 2u);

    WriteFile("Json/Turntable", R"([{"reward": 5, "weight": 1}])");
    EXPECT_FALSE(InitBaseData::LoadContent());
    ASSERT_TRUE(InitBaseData::LoadError().has_value());
    EXPECT_EQ(InitBaseData::LoadError()->Message(),
              "Json/Turntable: /0/reward: expected a string, got an integer");
}

TEST_F(ContentLoadTest, TheLoadedContentBelongsToItsGameContext) {
    ASSERT_TRUE(InitBaseData::LoadContent());
    EXPECT_FALSE(Global::ltLevels().empty());
    ASSERT_TRUE(NotificationMessageCfg::nmlist().has_value());
    EXPECT_NE(
        NotificationMessageCfg::RandomMessageWithGroupId(NotificationMessageCfg::nmlist()->front().groupId),
        nullptr);

    // A new process has loaded nothing yet, and has no error from the last one.
    WriteFile("Json/Stores", "[");
    EXPECT_FALSE(InitBaseData::LoadContent());
    RestartProcess();
    EXPECT_FALSE(InitBaseData::LoadError().has_value());
    EXPECT_TRUE(Global::ltLevels().empty());
    EXPECT_TRUE(Global::ayStoreData().empty());
    EXPECT_FALSE(NotificationMessageCfg::nmlist().has_value());
    EXPECT_EQ(NotificationMessageCfg::RandomMessageWithGroupId(1), nullptr);
    for (const auto& pool : Global::ltChallengeLevels()) EXPECT_FALSE(pool.has_value());
}

class ContentLoadFrames : public ContentLoadTest {
public:
    // The game's own start: the first screen, whose creation loads the content, then the
    // loading screen's frames for `seconds` of game time. Answers whether the map came up.
    bool StartToTheMap(double seconds) {
        auto first = engine::Templates::Build("Main");
        if (!first) return false;
        first->SetParent(engine::Runtime::Instance().Root(), false);
        // The translation file is not waited for here: the loading screen comes up first.
        if (InitBaseData::LoadError()) return false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            AdvanceFrames(1);
            if (SceneMgr::sCurSceneName().starts_with("MapScene")) return true;
        }
        return false;
    }
};

TEST_F(ContentLoadFrames, ABrokenTranslationStopsStartUpBeforeTheLoadingScreenHandsOver) {
    const std::string shipped = Read(ContentReader::kTranslationFile);
    const std::string word = nlohmann::json::parse(Read(ContentReader::kLevelFile))[0]["words"][0];
    struct Case {
        const char* name;
        std::function<std::string()> broken;
        std::string message;
    };
    const Case cases[] = {
        {"a definition that is not a list",
         [&] {
             auto document = nlohmann::ordered_json::parse(shipped);
             document[word] = {{"noun", "a bird"}};
             return document.dump();
         },
         "Json/EnglishTranslation: /" + word + "/noun: expected an array of definitions, got a string"},
        {"cut short", [&] { return shipped.substr(0, shipped.size() / 2); },
         "Json/EnglishTranslation: invalid JSON"},
        {"the first level's word left out",
         [&] {
             auto document = nlohmann::ordered_json::parse(shipped);
             document.erase(word);
             return document.dump();
         },
         "Json/cfg_level: /0/words/0: \"" + word + "\" has no entry in Json/EnglishTranslation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartProcess();
        engine::Resources::SetRoot(Root());
        WriteFile(ContentReader::kTranslationFile, c.broken());
        EXPECT_FALSE(StartToTheMap(3));
        ASSERT_TRUE(InitBaseData::LoadError().has_value());
        EXPECT_TRUE(InitBaseData::LoadError()->Message().starts_with(c.message))
            << InitBaseData::LoadError()->Message();
        EXPECT_TRUE(SceneMgr::sCurSceneName().starts_with("LoadingScene")) << SceneMgr::sCurSceneName();
        EXPECT_TRUE(LogContains(c.message));
    }

    // The same copy unbroken reaches the map, with the table whole by then.
    RestartProcess();
    engine::Resources::SetRoot(Root());
    WriteFile(ContentReader::kTranslationFile, shipped);
    EXPECT_TRUE(StartToTheMap(3)) << (InitBaseData::LoadError() ? InitBaseData::LoadError()->Message() : "");
    EXPECT_FALSE(InitBaseData::LoadError().has_value());
    ASSERT_FALSE(Global::ltLevels().empty());
    EXPECT_NE(Global::dictEnglishTranslation().Find(Global::ltLevels()[0].words[0]), nullptr);
}

TEST_F(ContentLoadTest, StartUpsReadingLeavesTheTranslationToTheWorker) {
    ContentSet startUp;
    std::vector<ContentError> problems;
    const int files = ContentReader::ReadAll(startUp, problems, ContentReader::kStartUp);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(startUp.dictEnglishTranslation.has_value());
    EXPECT_TRUE(startUp.ltLevels.has_value());
    EXPECT_EQ(files + 1, static_cast<int>(ContentReader::Files().size()));

    ContentSet checker;
    ContentReader::ReadAll(checker, problems, ContentReader::kChecker);
    EXPECT_TRUE(checker.dictEnglishTranslation.has_value());
}

TEST_F(ContentLoadTest, AReaderOfTheTranslationTableWaitsForItsDecoding) {
    ASSERT_TRUE(InitBaseData::LoadContent()) << InitBaseData::LoadError()->Message();
    // Straight after loading, with the decode still under way or just done.
    EXPECT_NE(Global::dictEnglishTranslation().Find(Global::ltLevels()[0].words[0]), nullptr);
    EXPECT_GT(Global::dictEnglishTranslation().dictWords.size(), 1000u);

    // Loading again in the same context (the decode of the first still running or not) gives
    // the new file's table.
    WriteFile(ContentReader::kTranslationFile, R"({"ZZZ": {"noun": ["not a word of any level"]}})");
    ASSERT_TRUE(InitBaseData::LoadContent());
    // A level word without an entry is reported when the table is taken.
    EXPECT_FALSE(InitBaseData::FinishContent());
    ASSERT_TRUE(InitBaseData::LoadError().has_value());
    EXPECT_EQ(InitBaseData::LoadError()->sFile, ContentReader::kLevelFile);
}

}  // namespace
