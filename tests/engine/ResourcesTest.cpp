/*
 * Checks the loading of files below a root folder and the building of nodes from registered
 * templates. The fixture lays out a temporary tree with one good and one broken JSON file inside
 * the root and one file beside it. Failures are expected as empty results with a line in the log.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "tests/support/engine/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("lf-res-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "Json");
        std::ofstream(root / "Json" / "good.json") << R"({"a": [1, 2]})";
        std::ofstream(root / "Json" / "broken.json") << R"({"a": [1, )";
        // Lies next to the root folder Res, not in it, as the target for paths that try to leave.
        std::ofstream(root / "secret.json") << "{}";
        engine::Resources::SetRoot(root / "Res");
        fs::create_directories(root / "Res");
        fs::rename(root / "Json", root / "Res" / "Json");
    }
    void TearDown() override {
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    fs::path root;
};

TEST_F(ResourcesTest, LoadsJsonByPathWithoutExtension) {
    auto json = engine::Resources::LoadJson("Json/good");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["a"][1], 2);
}

TEST_F(ResourcesTest, MissesAndBrokenFilesAreLoggedAndYieldNothing) {
    EXPECT_FALSE(engine::Resources::LoadJson("Json/missing"));
    EXPECT_TRUE(LogContains("Json/missing"));
    EXPECT_FALSE(engine::Resources::LoadJson("Json/broken"));
    EXPECT_TRUE(LogContains("not valid JSON"));
}

// One path climbs out with "..", the other is absolute. The absolute one needs its own check
// because std::filesystem's / operator drops the left side when the right side is absolute, so
// joining it to the root would not hold it in.
TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
    EXPECT_FALSE(engine::Resources::LoadText("../secret"));
    EXPECT_FALSE(engine::Resources::LoadText((root / "secret").string()));
}

TEST_F(ResourcesTest, TemplatesMatchTheirFirstSegmentInAnyCase) {
    int builds = 0;
    engine::Templates::Register("Prefab/MsgBoxDialog", [&] {
        ++builds;
        return engine::Node::Create("MsgBoxDialog");
    });
    for (const char* path : {"Prefab/MsgBoxDialog", "prefab/MsgBoxDialog", "PREFAB/MsgBoxDialog"}) {
        auto node = engine::Templates::Build(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->Name(), "MsgBoxDialog");
    }
    EXPECT_EQ(builds, 3);
    // The builder ran once for each of the three spellings above, so nodes are built anew and not
    // cached.
    EXPECT_EQ(engine::Templates::Build("Prefab/msgboxdialog"), nullptr)
        << "only the first segment ignores case";
    EXPECT_TRUE(LogContains("Prefab/msgboxdialog"));
    // The builder refers to the local counter, so it must be gone from the static registry before
    // this function ends.
    engine::Templates::Unregister("Prefab/MsgBoxDialog");
}

}  // namespace
