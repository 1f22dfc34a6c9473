/*
 * Checks how a map-authoring node tree becomes a JSON draft on disk. The fixture builds a small
 * tree of pictures and markers, points the control's output path at a scratch folder, and lets
 * CreateData write the file, which is then read back through Helper. Separate tests pin down the
 * rounding of positions and how Helper's JSON functions treat missing, replaced and broken files.
 */
#include "tools/leveleditor/ShapeDataInputControl.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/Helper.h"
#include "foundation/MDebug.h"
#include "tests/support/GameTest.h"

namespace {

class ShapeDataInputControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Process id and test name together give each test its own folder, so tests running in
        // parallel processes don't delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("lf-shape-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // persistentDataPath() hands out a reference to a setting shared by all controls, so it is
        // pointed at the new folder before each test.
        ShapeDataInputControl::persistentDataPath() = dir_;
    }
    void TearDown() override {
        // The nodes are released while the game fixture is still set up.
        scene_.reset();
        GameTest::TearDown();
        // The error_code overload reports a failed removal instead of throwing, so cleanup can't
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void Marker(engine::Node* parent, float x, float y) {
        // The name comes from the number of children so far, giving m0, m1 and so on under each
        // parent. Build relies on this when it looks up "m1".
        engine::Node* m = parent->AddChild("m" + std::to_string(parent->Children().size()));
        m->SetLocalPosition({x, y, 0});
    }
    static void Picture(engine::Node* parent, const std::string& name) {
        auto* image = parent->AddChild(name)->AddComponent<engine::Image>();
        image->sprite = std::make_shared<engine::Sprite>();
        // The sprite and its node get the same name: the node's lets Build find "page_5" again,
        // and the sprite gives the image a picture to export.
        image->sprite->name = name;
    }

    // An authoring node as a map draft has it.
    ShapeDataInputControl* Build(const std::string& name) {
        scene_ = engine::Node::Create(name);
        engine::Node* back = scene_->AddChild("Backgroup");
        Picture(back, "page_2");
        Picture(back, "page_5");
        Picture(back->Find("page_5"), "page_5_overlay");  // below a page: after it
        back->AddChild("Empty");                          // a node without a picture: nothing
        Picture(back, "page_1");
        engine::Node* fback = scene_->AddChild("FlowersBack");
        Marker(fback, 10.5f, -3.4f);
        Marker(fback, 11.5f, -2.5f);
        Marker(fback->Find("m1"), 99, 99);  // not a direct child: not a plot
        engine::Node* ffront = scene_->AddChild("FlowersFront");
        Marker(ffront, -0.5f, 2.5f);
        engine::Node* positions = scene_->AddChild("Positions");
        Marker(positions, 126.49f, 170.51f);
        Marker(positions, -7.5f, 3839.5f);
        auto* shape = scene_->AddComponent<ShapeDataInputControl>();
        scene_->SetParent(engine::Runtime::Instance().Root(), false);
        return shape;
    }

    std::filesystem::path dir_;
    std::shared_ptr<engine::Node> scene_;
};

// Ties go to the even neighbour: 10.5 gives 10 but 11.5 gives 12, and -2.5 gives -2. Anything past
// the half rounds normally, so -2.5001 gives -3.
TEST_F(ShapeDataInputControlTest, PositionsRoundToTheNearestWholeUnitWithHalvesToEven) {
    struct Case {
        float x, y;
        int rx, ry;
    } cases[] = {
        {10.5f, -3.4f, 10, -3},     {11.5f, -2.5f, 12, -2}, {-0.5f, 0.5f, 0, 0},        {-1.5f, 1.5f, -2, 2},
        {2.4999f, -2.5001f, 2, -3}, {0, -0.0f, 0, 0},       {3839.5f, -7.5f, 3840, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const auto point = ShapeDataInputControl::ChangePos({c.x, c.y});
        // Comparing text instead of numbers also proves that x comes before y, that no ".0" is
        // written, and that -0.5 comes out as 0 and not as -0.
        EXPECT_EQ(point.dump(), "{\"x\":" + std::to_string(c.rx) + ",\"y\":" + std::to_string(c.ry) + "}");
    }
}

TEST_F(ShapeDataInputControlTest, CreateDataWritesTheNodeNamedFileWithPicturesAndMarkersInOrder) {
    // The test looks for the two WriteJson log lines further down, so logging is switched on
    // before the data is created.
    MDebug::enable() = true;
    auto* shape = Build("Map3");
    shape->CreateData();
    const std::filesystem::path file = dir_ / "Game" / "LevelEditor" / "Json" / "Map3.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    auto written = Helper::LoadJson(file);
    ASSERT_TRUE(written);
    // Pictures are listed depth first, so page_5_overlay stands between page_5 and page_1, and
    // "Empty" leaves no gap. The nested marker at 99, 99 is absent, and 126.49 and 170.51 become
    // 126 and 171.
    EXPECT_EQ(written->dump(), R"({"bgs":["page_2","page_5","page_5_overlay","page_1"],)"
                               R"("fback":[{"x":10,"y":-3},{"x":12,"y":-2}],"ffront":[{"x":0,"y":2}],)"
                               R"("lvs":[{"x":126,"y":171},{"x":-8,"y":3840}]})");
    EXPECT_TRUE(LogContains("WriteJson json:" + written->dump()));
    EXPECT_TRUE(LogContains("WriteJson WritePath:" + file.string()));
    // The WritePath line comes after the JSON line.
    std::size_t json = 0, path = 0;
    // Both positions start at 0, so if either line were absent the final comparison could not pass
    // by accident with the path line missing.
    for (std::size_t i = 0; i < LogLines().size(); ++i) {
        if (LogLines()[i].find("WriteJson json:") != std::string::npos) json = i;
        if (LogLines()[i].find("WriteJson WritePath:") != std::string::npos) path = i;
    }
    EXPECT_LT(json, path);
}

TEST_F(ShapeDataInputControlTest, HelperJsonFilesReadBackAndAMissingFileIsNone) {
    const std::filesystem::path file = dir_ / "nested" / "draft.json";
    EXPECT_FALSE(Helper::LoadJson(file));
    EXPECT_TRUE(LogLines().empty()) << "a missing file is no error";

    // "z" stands before "a" on purpose: an ordered_json keeps that order, where the plain json
    // type would sort the keys.
    nlohmann::ordered_json first = {{"z", 1}, {"a", "é"}};
    // Neither the scratch folder nor "nested" exists yet, so WriteJson has to create the folders
    // as well.
    ASSERT_TRUE(Helper::WriteJson(file, first));
    auto back = Helper::LoadJson(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dump(), first.dump()) << "member order and UTF-8 kept";
    // The second document is shorter than the first, so leftover bytes of the old file would make
    // it unreadable.
    ASSERT_TRUE(Helper::WriteJson(file, nlohmann::ordered_json::array({1, 2})));
    EXPECT_EQ(Helper::LoadJson(file)->dump(), "[1,2]") << "the old file is replaced";

    std::ofstream(file, std::ios::trunc) << "{broken";
    // A missing file and a broken one both give no value, but only the broken one is logged.
    EXPECT_FALSE(Helper::LoadJson(file));
    EXPECT_TRUE(LogContains("is not JSON"));
}

}  // namespace
