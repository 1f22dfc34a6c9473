// The map manager's tables and layouts, from scratch files and from the shipped content.

#include "map/model/MapsMgr.h"

#include <string>

#include <gtest/gtest.h>

#include "config/MapReader.h"
#include "engine/resources/Resources.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/config/ContentFixture.h"

namespace {

// Reads the flower table, the summary of maps and single map layouts, first from small JSON files
// written under a scratch root and then from the shipped resources. `Init` loads both tables
// together and reports a failure through its result and a `ContentError`. `Spots` needs no `Init`:
// it reads one map file on request and answers a bad one with a log line and an empty layout. The
// last two tests go through `InitBaseData`, which fills the manager held by Global.
class MapsMgrTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        std::filesystem::create_directories(Root() / "Json" / "CfgMaps");
    }
    static constexpr const char* kFlowers = R"([{"id": 1, "prefab": "Flower1", "skin": "0", "price": 5},
                                                {"id": 2, "prefab": "Flower2", "skin": "red", "price": 9}])";
    // Map 1 ends at level 20 and map 2 at 40, so map 2 begins at 21.
    static constexpr const char* kOutput = R"([{"id": 1, "maxLv": 20, "fId": [1, 2], "output": 14},
                                               {"id": 2, "maxLv": 40, "fId": [2], "output": 9}])";
    // One page and one level. The order [0, 0] is a pair, kind 0 for levels and then the index
    // into `lvs`, and `lType` 1 reads as OutputTime.
    static std::string OneLevelMap(int id, int lv) {
        return R"({"id": )" + std::to_string(id) + R"(, "bgs": ["page_1"], "order": [0, 0],
                   "lvs": [{"lv": )" +
               std::to_string(lv) + R"(, "lType": 1, "pos": {"x": 12.5, "y": 300}}]})";
    }
};

TEST_F(MapsMgrTest, InitReadsTheFlowerTableAndTheSummary) {
    WriteFile("Json/cfg_flower", kFlowers);
    WriteFile("Json/CfgMaps/FlowersOutPut", kOutput);
    MapsMgr mgr;
    ContentError error;
    ASSERT_TRUE(mgr.Init(&error)) << error.Message();
    ASSERT_EQ(mgr.fCfgs.size(), 2u);
    EXPECT_EQ(mgr.fCfgs[1], (FlowerCfg{2, "Flower2", "red", 9}));
    // The pointers lead into the table itself, so they do not outlive a reload of it.
    EXPECT_EQ(mgr.FindFlowerCfg(2), &mgr.fCfgs[1]);
    EXPECT_EQ(mgr.FlowerCfgAt(1), &mgr.fCfgs[0]);
    EXPECT_EQ(mgr.FlowerCfgAt(3), nullptr);
    ASSERT_EQ(mgr.fOutputCfgs.size(), 2u);
    EXPECT_EQ(mgr.fOutputCfgs[0], (FlowersOutPut{1, 20, {1, 2}, 14}));
    EXPECT_EQ(mgr.MaxLvOfMap(2), 40);
    // An unknown map has last level 0 here, whereas `Global::nCurMapMaxLv` gives the largest int
    // for one.
    EXPECT_EQ(mgr.MaxLvOfMap(3), 0);
    struct {
        int lv, map;
    } levels[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 2}};
    for (const auto& l : levels) EXPECT_EQ(mgr.MapOfLevel(l.lv), l.map) << l.lv;
}

TEST_F(MapsMgrTest, ABrokenTableFailsInitWithItsFileAndPath) {
    struct Case {
        const char* flowers;
        const char* output;
        std::string message;
    } cases[] = {
        {R"([{"id": 1, "prefab": "Flower1", "price": "cheap"}])", kOutput,
         "Json/cfg_flower: /0/price: expected an integer, got a string"},
        {kFlowers, R"([{"id": 1, "maxLv": 20, "output": 14}])",
         "Json/CfgMaps/FlowersOutPut: /0: missing required member \"fId\""},
        {kFlowers, nullptr, "Json/CfgMaps/FlowersOutPut: file not found"},
    };
    for (const Case& c : cases) {
        // Files stay from case to case, so without this the third case would find the summary
        // written by the second. The name on disk has the .json ending that `WriteFile` is not
        // given.
        std::filesystem::remove(Root() / "Json" / "CfgMaps" / "FlowersOutPut.json");
        WriteFile("Json/cfg_flower", c.flowers);
        if (c.output) WriteFile("Json/CfgMaps/FlowersOutPut", c.output);
        MapsMgr mgr;
        // An old row, to show that a failed load empties the tables. In the last two cases the
        // flower table is valid, yet it is not kept without the summary.
        mgr.fCfgs = {{9, "Old", "0", 1}};
        ContentError error;
        EXPECT_FALSE(mgr.Init(&error));
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_TRUE(mgr.fCfgs.empty());
        EXPECT_TRUE(mgr.fOutputCfgs.empty());
    }
}

TEST_F(MapsMgrTest, SpotsReadsTheMapFileAfreshEachTime) {
    WriteFile("Json/CfgMaps/Map2", OneLevelMap(2, 21));
    MapsMgr mgr;
    MapSpots first = mgr.Spots(2);
    ASSERT_EQ(first.lvs.size(), 1u);
    EXPECT_EQ(first.lvs[0], (LvSpot{21, LvType::OutputTime, {12.5f, 300}}));
    // One step for the page and one for the level.
    EXPECT_EQ(first.LoadSteps(), 2);
    WriteFile("Json/CfgMaps/Map2", OneLevelMap(2, 22));
    // The same manager must see the new file; a layout kept from the first call would still say
    // 21.
    EXPECT_EQ(mgr.Spots(2).lvs[0].lv, 22);
}

TEST_F(MapsMgrTest, AMissingOrBrokenMapIsLoggedAndShownEmpty) {
    // Map 1 is there but its order names entry 1 of an empty `lvs`; map 2 has no file at all. Both
    // must end the same way.
    WriteFile("Json/CfgMaps/Map1", R"({"id": 1, "bgs": [], "order": [0, 1], "lvs": []})");
    MapsMgr mgr;
    for (int id : {1, 2}) {
        const MapSpots spots = mgr.Spots(id);
        // The id asked for is kept even when nothing could be read.
        EXPECT_EQ(spots.id, id);
        EXPECT_TRUE(spots.lvs.empty() && spots.order.empty() && spots.bgs.empty());
    }
    EXPECT_TRUE(LogContains("Json/CfgMaps/Map1: /order/1: index 1 is outside lvs (0 entries)"));
    EXPECT_TRUE(LogContains("Json/CfgMaps/Map2: file not found"));
}

TEST_F(MapsMgrTest, StartUpLoadsTheShippedTablesAndEveryShippedMapReads) {
    engine::Resources::SetRoot(LETTERFALL_RESOURCES_DIR);
    ASSERT_TRUE(InitBaseData::LoadContent()) << InitBaseData::LoadError()->Message();
    const MapsMgr& mgr = Global::pMap();
    ASSERT_EQ(static_cast<int>(mgr.fOutputCfgs.size()), Global::pConfigurer().nMaxMapNum);
    EXPECT_FALSE(mgr.fCfgs.empty());
    EXPECT_EQ(static_cast<int>(Global::nCurMapMaxLv), mgr.fOutputCfgs[0].maxLv);
    EXPECT_EQ(mgr.fOutputCfgs.back().maxLv, static_cast<int>(Global::ltLevels().size()));
    // Start-up may have logged lines of its own; from here on the log holds what reading the maps
    // adds.
    ClearLog();
    for (int id = 1; id <= Global::pConfigurer().nMaxMapNum; ++id) {
        const MapSpots spots = mgr.Spots(id);
        // The layout and the summary state a map's last level separately, and map completion
        // relies on the summary, so the two must agree.
        EXPECT_EQ(spots.MaxLv(), mgr.MaxLvOfMap(id)) << id;
        EXPECT_EQ(mgr.MapOfLevel(spots.lvs.front().lv), id);
        for (std::size_t g : spots.RegisteredBeds())
            EXPECT_NE(mgr.FindFlowerCfg(spots.flowers[g].fId), nullptr);
    }
    // `front()` is evaluated only if the check fails, and then there is at least one line.
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
}

TEST_F(MapsMgrTest, AMalformedFlowerTableStopsStartUp) {
    engine::Resources::SetRoot(LETTERFALL_RESOURCES_DIR);
    // A good load first, so the failure below comes from the changed table and has to replace an
    // earlier success.
    ASSERT_TRUE(InitBaseData::LoadContent());
    // The same content with a broken flower table.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(LETTERFALL_RESOURCES_DIR) / "Json")) {
        // Relative to the resources folder, so the path keeps its leading Json and the copy has
        // the same layout under the scratch root.
        const auto relative = std::filesystem::relative(entry.path(), LETTERFALL_RESOURCES_DIR);
        // A folder is visited before what is in it, so it exists by the time its files are copied.
        if (entry.is_directory())
            std::filesystem::create_directories(Root() / relative);
        else
            std::filesystem::copy_file(entry.path(), Root() / relative,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    WriteFile("Json/cfg_flower", R"([{"id": 1, "prefab": 5, "price": 1}])");
    engine::Resources::SetRoot(Root());
    EXPECT_FALSE(InitBaseData::LoadContent());
    ASSERT_TRUE(InitBaseData::LoadError().has_value());
    EXPECT_EQ(InitBaseData::LoadError()->Message(),
              "Json/cfg_flower: /0/prefab: expected a string, got an integer");
}

}  // namespace
