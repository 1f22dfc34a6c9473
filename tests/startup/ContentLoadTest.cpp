// Start-up's content loading on a copy of the shipped content: the checker and start-up read
// the same files the same way, the optional files, and the content belonging to its context.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/NotificationMessageCfg.h"
#include "engine/resources/Resources.h"
#include "foundation/Lang.h"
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

        EXPECT_FALSE(InitBaseData::LoadContent());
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

}  // namespace
