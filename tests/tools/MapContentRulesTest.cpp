// The content checker's map rules: each broken fixture yields exactly the expected problems,
// each naming its file and JSON path.

#include "config/MapContentRules.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ContentReader.h"
#include "tests/config/ContentFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Keyed by path without an extension, the form in which the checker names files too, so the same
// constants serve to break a file and to expect its problem.
struct Files {
    std::map<std::string, Json> json;
    std::map<std::string, std::string> raw;  // written as they are, instead of `json`
};

Json Pos(int x, int y) {
    return {{"x", x}, {"y", y}};
}

// The inner braces decide the JSON shape: {word} becomes an array of one string, while {{word,
// balls}}, a list of string-and-value pairs, becomes an object keyed by the word.
Json Level(const std::string& word) {
    Json balls = Json::array();
    for (char c : word) balls.push_back({{"cr", std::string(1, c)}, {"size", 100}});
    return {{"title", "T"}, {"words", {word}}, {"details", {{word, balls}}}};
}

// Two maps of two levels each: a chest after levels 2 and 4, an OutputTime level 3, one bed a
// map.
Files ValidFiles() {
    // The files refer to one another, so a case that changes one value must often change others to
    // leave a single rule broken.
    Files f;
    f.json["Json/cfg_level"] = Json::array({Level("CAT"), Level("DOG"), Level("SUN"), Level("BEE")});
    f.json["Json/Configurer"] = {{"nMaxMapNum", 2}};
    // Chests name themes by number from 1, so the reward "2" on the second map is the last theme
    // there is.
    f.json["Json/cfg_theme"] = Json::array({{{"name", "A"}, {"complete", 0}, {"themeIndex", 1}},
                                            {{"name", "B"}, {"complete", 3}, {"themeIndex", 2}}});
    // Repeats what the maps say: chests after levels 2 and 4, an OutputTime level at 3. A
    // difference in either direction is a problem.
    f.json["Json/map_info"] = {{"chest", {2, 4}}, {"reap", {3}}};
    f.json["Json/cfg_flower"] =
        Json::array({{{"id", 1}, {"prefab", "Flower1"}, {"skin", "0"}, {"price", 5}},
                     {{"id", 2}, {"prefab", "Flower2"}, {"skin", "0"}, {"price", 7}}});
    // Each entry sums up one map: its last level, the kinds of its beds and the sum of their
    // prices, 5 for kind 1 and 7 for kind 2.
    f.json["Json/CfgMaps/FlowersOutPut"] =
        Json::array({{{"id", 1}, {"maxLv", 2}, {"fId", {1}}, {"output", 5}},
                     {{"id", 2}, {"maxLv", 4}, {"fId", {2}}, {"output", 7}}});
    // `order` is a flat run of records: 0 and a level index, 1 and a chest index, or 2 with a bed
    // and a plot index. Here it reads 0,0 (level spot 0), 2,0,0 (bed 0, plot 0), 0,1 (level spot
    // 1), 1,0 (chest 0) and 2,0,1 (bed 0, plot 1). The cases below point at positions in this run.
    f.json["Json/CfgMaps/Map1"] = {
        {"id", 1},
        {"bgs", {"page_1"}},
        {"order", {0, 0, 2, 0, 0, 0, 1, 1, 0, 2, 0, 1}},
        {"lvs",
         {{{"lv", 1}, {"lType", 0}, {"pos", Pos(0, 100)}}, {{"lv", 2}, {"lType", 0}, {"pos", Pos(0, 300)}}}},
        {"chests", {{{"cType", 2}, {"unlock", 2}, {"reward", "0,50"}, {"pos", Pos(0, 500)}}}},
        {"flowers",
         {{{"fId", 1},
           {"unlock", {1, 3}},
           {"group",
            {{{"unlock", 1}, {"pos", Pos(-200, 200)}}, {{"unlock", 2}, {"pos", Pos(-100, 200)}}}}}}}};
    // `order` reads 0,0 and 0,1 (both level spots), 1,0 (the chest) and 2,0,0 (the one plot). The
    // chest's reward is a theme number, not the pair of numbers a gold chest has. The bed is grown
    // from level 5, one past the map's last level, which is allowed.
    f.json["Json/CfgMaps/Map2"] = {
        {"id", 2},
        {"bgs", {"page_2"}},
        {"order", {0, 0, 0, 1, 1, 0, 2, 0, 0}},
        {"lvs",
         {{{"lv", 3}, {"lType", 1}, {"pos", Pos(0, 100)}}, {{"lv", 4}, {"lType", 0}, {"pos", Pos(0, 300)}}}},
        {"chests", {{{"cType", 1}, {"unlock", 4}, {"reward", "2"}, {"pos", Pos(0, 500)}}}},
        {"flowers",
         {{{"fId", 2}, {"unlock", {3, 5}}, {"group", {{{"unlock", 3}, {"pos", Pos(200, 200)}}}}}}}};
    return f;
}

// File and path must match exactly, and an empty path stands for the file as a whole. The reason
// need only be contained in the message, so wording around it may change.
struct Expected {
    std::string file;
    std::string path;
    std::string reason;  // a part of the reason
};

// `expected` is the full list in the order reported, including the follow-on problems that one
// broken value causes elsewhere.
struct RuleCase {
    std::string name;
    std::function<void(Files&)> breakIt;
    std::vector<Expected> expected;
};

// GoogleTest prints a parameter through this operator and would otherwise dump its bytes. It has
// to be in the same namespace as RuleCase to be found.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << c.name;
}

// Inheriting WithParamInterface next to the fixture lets TEST_F and TEST_P share one class;
// GetParam may be called only from the TEST_P.
class MapContentRulesTest : public ContentFixture, public ::testing::WithParamInterface<RuleCase> {
protected:
    void Write(const Files& f) const {
        std::filesystem::create_directories(Root() / "Json" / "CfgMaps");
        std::filesystem::create_directories(Root() / "MapBgs");
        // Only these two pages get a picture, which is why naming page_9 is a problem.
        for (const char* page : {"page_1", "page_2"})
            std::ofstream(Root() / "MapBgs" / (std::string(page) + ".png")) << "png";
        for (const auto& [path, json] : f.json) WriteFile(path, json.dump(2));
        for (const auto& [path, text] : f.raw) WriteFile(path, text);
    }

    // The files the map rules build on, read as the default rules would, then the map rules.
    ContentCheck Check() const {
        ContentValidator validator;
        validator.AddRule("read", [](ContentCheck& check) {
            auto& c = check.content;
            // A file that fails to load leaves its part of the content untouched, so a broken
            // fixture still reaches the map rules instead of ending the run here.
            if (auto r = ContentReader::LoadLevels(ContentReader::kLevelFile)) c.ltLevels = r.Value();
            if (auto r = ContentReader::LoadConfigurer(ContentReader::kConfigurerFile))
                c.pConfigurer = r.Value();
            if (auto r = ContentReader::LoadThemes(ContentReader::kThemeFile)) c.ltThemes = r.Value();
            if (auto r = ContentReader::LoadMapInfo(ContentReader::kMapInfoFile)) c.pMapInfo = r.Value();
        });
        MapContentRules::AddTo(validator);
        return validator.Run(Root());
    }

    // Attached to the assertions so that a failure shows the whole list of problems, not just the
    // one that differs.
    static std::string All(const ContentCheck& check) {
        std::string all;
        for (const auto& v : check.Violations()) all += "  " + v.Message() + "\n";
        return all;
    }
};

TEST_F(MapContentRulesTest, ConsistentMapsPass) {
    Write(ValidFiles());
    ContentCheck check = Check();
    EXPECT_TRUE(check.Violations().empty()) << All(check);
    EXPECT_EQ(check.nFilesRead, 4);  // the flower table, the summary and two maps
}

TEST_P(MapContentRulesTest, ReportsTheBrokenRule) {
    const RuleCase& c = GetParam();
    // A fresh set for each case, so no breakage carries over to the next.
    Files files = ValidFiles();
    c.breakIt(files);
    Write(files);
    ContentCheck check = Check();
    const std::string all = All(check);
    // Guards the indexing below, and also catches extra problems, which comparing entry by entry
    // would miss.
    ASSERT_EQ(check.Violations().size(), c.expected.size()) << all;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const ContentError& got = check.Violations()[i];
        EXPECT_EQ(got.sFile, c.expected[i].file) << all;
        EXPECT_EQ(got.sPath, c.expected[i].path) << all;
        EXPECT_NE(got.sReason.find(c.expected[i].reason), std::string::npos) << all;
    }
}

Json& Map(Files& f, int id) {
    // Returns a reference into `f`, so edits made through it change the fixture itself. An id
    // without a file would quietly add a null entry.
    return f.json["Json/CfgMaps/Map" + std::to_string(id)];
}

const std::string kMap1 = "Json/CfgMaps/Map1";
const std::string kMap2 = "Json/CfgMaps/Map2";
const std::string kOutput = "Json/CfgMaps/FlowersOutPut";
const std::string kFlowers = "Json/cfg_flower";
const std::string kInfo = "Json/map_info";

// Each case breaks the valid files in one way. With the last map number cut to 1, five rules
// object: Map2 is never shown, the levels run past the maps, the summary has an entry too many,
// and the marks at levels 4 and 3 lose their spots. By contrast, a bad record in `order` gives one
// message, without further ones about spots not being listed.
INSTANTIATE_TEST_SUITE_P(
    Rules, MapContentRulesTest,
    ::testing::Values(
        // Decoding: one message, and the rules that need the map stay quiet.
        RuleCase{"WrongTypeDeepInside",
                 [](Files& f) { Map(f, 1)["flowers"][0]["group"][1]["pos"]["x"] = "left"; },
                 {{kMap1, "/flowers/0/group/1/pos/x", "expected a number, got a string"}}},
        RuleCase{"InvalidJson",
                 [](Files& f) {
                     // Taken out of `json` so that the broken text is the only version of this
                     // file.
                     f.json.erase(kMap2);
                     f.raw[kMap2] = R"({"id": 2, "bgs": [)";
                 },
                 {{kMap2, "", "invalid JSON"}}},
        RuleCase{"MissingMapFile",
                 [](Files& f) { f.json["Json/Configurer"]["nMaxMapNum"] = 3; },
                 {{"Json/CfgMaps/Map3", "", "file not found"}}},
        RuleCase{"MapBeyondTheLast",
                 [](Files& f) { f.json["Json/Configurer"]["nMaxMapNum"] = 1; },
                 {{kMap2, "", "never shown"},
                  {kMap1, "", "the maps end at level 2"},
                  {kOutput, "", "there are 1 maps, found 2 entries"},
                  {kInfo, "/chest/1", "no map has a chest at level 4"},
                  {kInfo, "/reap/0", "no map has an OutputTime level at level 3"}}},
        RuleCase{"UnknownChestType",
                 [](Files& f) { Map(f, 2)["chests"][0]["cType"] = 3; },
                 {{kMap2, "/chests/0/cType", "3 is not a chest type"}}},
        RuleCase{"BedWithOneThreshold",
                 [](Files& f) { Map(f, 2)["flowers"][0]["unlock"] = {3}; },
                 {{kMap2, "/flowers/0/unlock", "expected two levels"}}},
        // order
        RuleCase{"RecordNamesNoSpot",
                 [](Files& f) { Map(f, 1)["order"][1] = 5; },
                 {{kMap1, "/order/1", "index 5 is outside lvs (2 entries)"}}},
        RuleCase{"RecordNamesNoPlot",
                 [](Files& f) { Map(f, 1)["order"][11] = 2; },
                 {{kMap1, "/order/11", "index 2 is outside the group of bed 0 (2 entries)"}}},
        RuleCase{"RecordCutShort",
                 [](Files& f) { Map(f, 2)["order"] = {0, 0, 0, 1, 1, 0, 2, 0}; },
                 {{kMap2, "/order/6", "cut short"}}},
        RuleCase{"SpotsOffTheMap",
                 [](Files& f) {
                     // Each spot is one unit past an edge: 361 beyond 360, 1281 above 1280 and -1
                     // below 0. Problems are expected map by map, with chests before flowers,
                     // whatever the order of the edits.
                     Map(f, 1)["lvs"][1]["pos"] = Pos(361, 300);
                     Map(f, 2)["flowers"][0]["group"][0]["pos"] = Pos(0, 1281);
                     Map(f, 2)["chests"][0]["pos"] = Pos(0, -1);
                 },
                 {{kMap1, "/lvs/1/pos", "stands off the map (x from -360 to 360, y from 0 to 1280)"},
                  {kMap2, "/chests/0/pos", "stands off the map"},
                  {kMap2, "/flowers/0/group/0/pos", "stands off the map"}}},
        RuleCase{"UnknownRecordType",
                 [](Files& f) { Map(f, 2)["order"][4] = 4; },
                 {{kMap2, "/order/4", "4 is not a spot type"}}},
        RuleCase{"SpotListedTwice",
                 [](Files& f) {
                     // Together the two numbers form the record 0,1 at positions 12 and 13. Level
                     // spot 1 is already listed at position 5.
                     Map(f, 1)["order"].push_back(0);
                     Map(f, 1)["order"].push_back(1);
                 },
                 {{kMap1, "/order/12", "level spot 1 is listed again (first at /order/5)"}}},
        RuleCase{"SpotNotListed",
                 [](Files& f) { Map(f, 1)["order"] = {0, 0, 2, 0, 0, 0, 1, 2, 0, 1}; },
                 {{kMap1, "/chests/0", "chest 0 is not listed in order"}}},
        RuleCase{"PlotNotListed",
                 [](Files& f) { Map(f, 1)["order"] = {0, 0, 2, 0, 0, 0, 1, 1, 0}; },
                 {{kMap1, "/flowers/0/group/1", "plot 1 of bed 0 is not listed"}}},
        // Pages and ids
        RuleCase{"PageWithoutPicture",
                 [](Files& f) {
                     Map(f, 2)["bgs"] = {"page_2", "page_9"};
                 },
                 {{kMap2, "/bgs/1", "no page picture MapBgs/page_9"}}},
        RuleCase{
            "IdOfAnotherMap", [](Files& f) { Map(f, 2)["id"] = 1; }, {{kMap2, "/id", "has id 2, got 1"}}},
        // Levels
        RuleCase{"GapAcrossMaps",
                 [](Files& f) {
                     // Moves the map's levels from 3 and 4 to 4 and 5. Only the first is a gap, as
                     // 5 does follow 4; the second is reported because the level file ends at 4.
                     Map(f, 2)["lvs"][0]["lv"] = 4;
                     Map(f, 2)["lvs"][1]["lv"] = 5;
                     // Summary and marks follow the moved levels, so that they add no problems of
                     // their own.
                     f.json[kOutput][1]["maxLv"] = 5;
                     f.json[kInfo]["reap"] = {4};
                 },
                 {{kMap2, "/lvs/0/lv", "expected 3, got 4"},
                  {kMap2, "/lvs/1/lv", "level 5 is not in Json/cfg_level (4 levels)"}}},
        RuleCase{"ChestOfAnotherMap",
                 [](Files& f) {
                     Map(f, 1)["chests"][0]["unlock"] = 3;
                     Map(f, 2)["chests"][0]["unlock"] = 2;
                     // The marks move along with the two swapped chests; with the old 2 and 4, the
                     // mark rules would object as well.
                     f.json[kInfo]["chest"] = {2, 3};
                 },
                 {{kMap1, "/chests/0/unlock", "which is not on this map (levels 1 to 2)"},
                  {kMap2, "/chests/0/unlock", "which is not on this map (levels 3 to 4)"}}},
        RuleCase{"MapsEndEarly",
                 [](Files& f) { f.json["Json/cfg_level"].push_back(Level("OWL")); },
                 {{kMap2, "", "the maps end at level 4, but Json/cfg_level has 5 levels"}}},
        // Flowers and the summary
        RuleCase{"FlowerTableOutOfOrder",
                 [](Files& f) { f.json[kFlowers][1]["id"] = 3; },
                 {{kFlowers, "/1/id", "expected 2, got 3"},
                  {kMap2, "/flowers/0/fId", "no flower kind 2 in Json/cfg_flower"},
                  {kOutput, "/1/output", "yield 0, got 7"}}},
        RuleCase{"TwoBedsOfOneKind",
                 [](Files& f) {
                     // A second bed of kind 2 with a valid plot, so that the repeated kind is all
                     // that is wrong with it.
                     Map(f, 2)["flowers"].push_back({{"fId", 2},
                                                     {"unlock", {3, 5}},
                                                     {"group", {{{"unlock", 4}, {"pos", Pos(100, 200)}}}}});
                     // Lists plot 0 of bed 1; without this record the new plot would be reported
                     // as not listed.
                     Map(f, 2)["order"].insert(Map(f, 2)["order"].end(), {2, 1, 0});
                     // The summary must name both beds' kinds. Its output stays at 7, and no
                     // problem is expected for that.
                     f.json[kOutput][1]["fId"] = {2, 2};
                 },
                 {{kMap2, "/flowers/1/fId", "bed 0 has the same kind 2"}}},
        RuleCase{"BedNeverHalfGrown",
                 [](Files& f) {
                     // Equal thresholds leave no level at which the bed is half grown, so the
                     // second must be strictly later than the first.
                     Map(f, 1)["flowers"][0]["unlock"] = {3, 3};
                 },
                 {{kMap1, "/flowers/0/unlock", "grown from a later level, got 3"}}},
        RuleCase{"WrongLastLevel",
                 [](Files& f) { f.json[kOutput][0]["maxLv"] = 20; },
                 {{kOutput, "/0/maxLv", "the last level of Json/CfgMaps/Map1 is 2, got 20"}}},
        RuleCase{"WrongKinds",
                 [](Files& f) { f.json[kOutput][1]["fId"] = {1}; },
                 {{kOutput, "/1/fId", "grow [2], got [1]"}}},
        RuleCase{"WrongOutput",
                 [](Files& f) { f.json[kOutput][0]["output"] = 6; },
                 {{kOutput, "/0/output", "yield 5, got 6"}}},
        RuleCase{"SummaryOfAnotherMap",
                 [](Files& f) { f.json[kOutput][1]["id"] = 3; },
                 {{kOutput, "/1/id", "describes map 2, got id 3"}}},
        // Chests
        RuleCase{"GoldRewardNotNumbers",
                 [](Files& f) { Map(f, 1)["chests"][0]["reward"] = "0|50"; },
                 {{kMap1, "/chests/0/reward", "comma-separated integers"}}},
        RuleCase{"GoldRewardWithoutGold",
                 [](Files& f) { Map(f, 1)["chests"][0]["reward"] = "50"; },
                 {{kMap1, "/chests/0/reward", "the second the gold"}}},
        RuleCase{"ThemeBeyondTheThemes",
                 [](Files& f) { Map(f, 2)["chests"][0]["reward"] = "3"; },
                 {{kMap2, "/chests/0/reward", "theme number 3 is not in Json/cfg_theme"}}},
        RuleCase{"ChestOfNoType",
                 [](Files& f) { Map(f, 2)["chests"][0]["cType"] = 0; },
                 {{kMap2, "/chests/0/cType", "holds nothing"}}},
        RuleCase{"ChestsSharingAKey",
                 [](Files& f) {
                     // Two chests of one map after the same level clash even though their types
                     // differ, one holding a theme and the other gold.
                     Map(f, 2)["chests"][0]["unlock"] = 3;
                     Map(f, 1)["chests"][0]["unlock"] = 1;
                     Map(f, 2)["chests"].push_back(
                         {{"cType", 2}, {"unlock", 3}, {"reward", "0,5"}, {"pos", Pos(0, 0)}});
                     // The record 1,1 lists the added chest. Its place at 0, 0 is on the bottom
                     // edge, which still counts as on the map.
                     Map(f, 2)["order"].insert(Map(f, 2)["order"].end(), {1, 1});
                     // One mark at 3 serves both chests there, and the mark at 1 follows the first
                     // map's moved chest.
                     f.json[kInfo]["chest"] = {1, 3};
                 },
                 {{kMap2, "/chests/1/unlock", "a chest of Json/CfgMaps/Map2 also opens after level 3"}}},
        // Marks
        RuleCase{"ChestWithoutMark",
                 [](Files& f) { f.json[kInfo]["chest"] = {4}; },
                 {{kInfo, "/chest", "level 2 has a chest in Json/CfgMaps/Map1 but no mark here"}}},
        RuleCase{"MarkWithoutChest",
                 [](Files& f) {
                     // The surplus mark is the second entry, hence the path /chest/1. A mark that
                     // is missing has no entry to point to, so the case above expects plain
                     // /chest.
                     f.json[kInfo]["chest"] = {2, 3, 4};
                 },
                 {{kInfo, "/chest/1", "no map has a chest at level 3"}}},
        RuleCase{"ReapOfAnOrdinaryLevel",
                 [](Files& f) { Map(f, 2)["lvs"][0]["lType"] = 0; },
                 {{kInfo, "/reap/0", "no map has an OutputTime level at level 3"}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
