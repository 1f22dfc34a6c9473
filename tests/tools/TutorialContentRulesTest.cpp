// The content checker's tutorial rules: a scratch folder with two levels, a language table
// and a script for each screen; each broken fixture yields exactly the expected problems,
// each naming its file and JSON path.

#include "wordplay/TutorialContentRules.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/ContentReader.h"
#include "layouts/Layouts.h"
#include "tests/config/ContentFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The documents of one scratch folder, held in memory so that a case can spoil a single value
// before Run writes them out. Each index pairs keys with script paths by position: m_keys[i]
// belongs to m_values[i].
struct Fixture {
    Json levels;
    Json gameIndex;
    Json mapIndex;
    Json level1;
    Json level2;
    Json map1;
};

// Builds a level with one word and one ball per letter, in the word's order. The nested braces
// give different JSON kinds: {word} is an array of one string, while {{word, balls}} is an object
// with the word as its key.
Json Level(const std::string& word) {
    Json balls = Json::array();
    for (char c : word) balls.push_back({{"cr", std::string(1, c)}, {"size", 100}});
    return {{"title", "T"}, {"words", {word}}, {"details", {{word, balls}}}};
}

// The starting point for every case, which must itself pass without a problem. Cases refer to
// steps by position, so inserting or reordering steps here means updating the indexes and the
// expected paths below.
Fixture Valid() {
    Fixture f;
    f.levels = Json::array({Level("CAT"), Level("DOG")});
    // Level keys count from 1, so 1 and 2 are the CAT and DOG levels.
    f.gameIndex = {{"m_keys", {1, 2}}, {"m_values", {"Tutorials/L1", "Tutorials/L2"}}};
    // Map scripts use a key range of their own: 90001 is accepted here, while a case below has 5
    // refused.
    f.mapIndex = {{"m_keys", {90001}}, {"m_values", {"Tutorials/M1"}}};
    // The three HintBall steps spell CAT, the word of level 1, in order. The first hint refers to
    // the language table, the second step has no hint, and the third carries its text directly, so
    // all three forms count as valid.
    f.level1 = Json::array({{{"type", "Mask"}, {"show", true}, {"alpha", true}},
                            {{"type", "Delay"}, {"time", 1}},
                            {{"type", "HintBall"}, {"letter", "C"}, {"hint", {{"lang", 401}}}},
                            {{"type", "HintBall"}, {"letter", "A"}},
                            {{"type", "HintBall"}, {"letter", "T"}, {"hint", {{"text", "Last one"}}}}});
    // The target is a path of node names inside the level screen, and it has to exist there.
    f.level2 = Json::array({{{"type", "UnlockF"}, {"name", "HintWord"}},
                            {{"type", "TouchProp"}, {"target", "PropLayer/ButtonHintWord"}}});
    f.map1 = Json::array({{{"type", "TouchLevel1"}, {"hint", {{"lang", 401}}}},
                          {{"type", "TouchButton"}, {"target", "BtnStart"}}});
    return f;
}

// The name becomes part of the gtest test name, so it must be unique and made of letters, digits
// and underscores. An empty JSON path in `expected` means the problem concerns the file as a
// whole.
struct Case {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    // file, JSON path
    std::vector<std::pair<std::string, std::string>> expected;
};

// One fixture serves both the plain test and the parameterized one. GetParam() may be called only
// in the latter, since the plain test runs without a parameter.
class TutorialContentRulesTest : public ContentFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The layouts are registered so that the checker has screens in which to look up targets
        // such as BtnStart.
        Layouts::RegisterAll();
        std::filesystem::create_directories(Root() / "Tutorials");
        // 401 is the only text id in the table. It is stored as a string, while the scripts refer
        // to it as a number.
        WriteFile("Json/cf_lang", R"([{"id": "401", "English": "Tap the balls."}])");
    }
    // Writes the fixture over the files of an earlier run, loads the levels back, and returns the
    // problems found. The files must be written before the levels are loaded from them.
    std::vector<ContentError> Run(const Fixture& f) {
        WriteFile("Json/cfg_level", f.levels.dump());
        WriteFile("Tutorials/GameScene", f.gameIndex.dump());
        WriteFile("Tutorials/MapScene", f.mapIndex.dump());
        // A script given as a string is written as raw text. Dumping it would add quotes, and the
        // file would then hold a JSON string instead of the object that the case wants to test.
        WriteFile("Tutorials/L1", f.level1.is_string() ? f.level1.get<std::string>() : f.level1.dump());
        WriteFile("Tutorials/L2", f.level2.dump());
        WriteFile("Tutorials/M1", f.map1.dump());
        ContentCheck check(Root());
        auto levels = ContentReader::LoadLevels(ContentReader::kLevelFile);
        EXPECT_TRUE(levels.Ok());
        // The rules compare ball letters and level keys with these levels, so they are filled in
        // before Check runs.
        if (levels) check.content.ltLevels = levels.Value();
        TutorialContentRules::Check(check);
        return check.Violations();
    }
};

TEST_F(TutorialContentRulesTest, ScriptsThatMatchTheirScreensPass) {
    for (const ContentError& e : Run(Valid())) ADD_FAILURE() << e.Message();
}

TEST_P(TutorialContentRulesTest, ReportsTheBrokenRule) {
    const Case& c = GetParam();
    Fixture f = Valid();
    c.breakIt(f);
    std::vector<std::pair<std::string, std::string>> found;
    for (const ContentError& e : Run(f)) found.emplace_back(e.sFile, e.sPath);
    // The whole list is compared, so a missing, extra or reordered problem fails the case. Message
    // texts are not compared.
    EXPECT_EQ(found, c.expected);
}

// Each case spoils one rule, yet one fault can give two problems: changing A to Z in level 1 is
// reported at the letter, and again for the file because C, Z, T spells no word. Swapping the
// first two balls gives A, C, T, whose letters all exist, so only the file-wide problem remains.
// The key cases use 3 where there are two levels, and a one-element key list beside two values.
INSTANTIATE_TEST_SUITE_P(
    Rules, TutorialContentRulesTest,
    ::testing::Values(Case{"UnknownStepType",
                           [](Fixture& f) { f.level2[1]["type"] = "Dance"; },
                           {{"Tutorials/L2", "/1/type"}}},
                      Case{"TargetNotInTheLevelScreen",
                           [](Fixture& f) { f.level2[1]["target"] = "PropLayer/ButtonFly"; },
                           {{"Tutorials/L2", "/1/target"}}},
                      Case{"TargetNotInTheMap",
                           [](Fixture& f) { f.map1[1]["target"] = "PropLayer"; },
                           {{"Tutorials/M1", "/1/target"}}},
                      Case{"TouchStepWithoutTarget",
                           [](Fixture& f) { f.level2[1].erase("target"); },
                           {{"Tutorials/L2", "/1"}}},
                      Case{"UnknownFeature",
                           [](Fixture& f) { f.level2[0]["name"] = "Wings"; },
                           {{"Tutorials/L2", "/0/name"}}},
                      Case{"HintIdNotInTheLanguageTable",
                           [](Fixture& f) { f.level1[2]["hint"]["lang"] = 999; },
                           {{"Tutorials/L1", "/2/hint/lang"}}},
                      Case{"HintWithoutText",
                           [](Fixture& f) { f.map1[0]["hint"] = Json::object(); },
                           {{"Tutorials/M1", "/0/hint"}}},
                      Case{"BallTheLevelDoesNotHave",
                           [](Fixture& f) { f.level1[3]["letter"] = "Z"; },
                           {{"Tutorials/L1", "/3/letter"}, {"Tutorials/L1", ""}}},
                      Case{"BallsThatSpellNoWordOfTheLevel",
                           [](Fixture& f) { std::swap(f.level1[2], f.level1[3]); },
                           {{"Tutorials/L1", ""}}},
                      Case{"MapStepInALevel",
                           [](Fixture& f) {
                               // TouchLevel1 is accepted in the map script, so what is refused is
                               // its use in a level and not the type itself.
                               f.level2[1] = {{"type", "TouchLevel1"}};
                           },
                           {{"Tutorials/L2", "/1/type"}}},
                      Case{"LevelStepOnTheMap",
                           [](Fixture& f) {
                               // The reverse of the case above: UnlockF is valid in level 2's
                               // script, with a feature name, but not on the map.
                               f.map1[1] = {{"type", "UnlockF"}, {"name", "Refresh"}};
                           },
                           {{"Tutorials/M1", "/1/type"}}},
                      Case{"DelayWithoutTime",
                           [](Fixture& f) { f.level1[1].erase("time"); },
                           {{"Tutorials/L1", "/1/time"}}},
                      Case{"LevelKeyBeyondTheLevels",
                           [](Fixture& f) { f.gameIndex["m_keys"][1] = 3; },
                           {{"Tutorials/GameScene", "/m_keys/1"}}},
                      Case{"MapKeyBelowTheMapRange",
                           [](Fixture& f) { f.mapIndex["m_keys"][0] = 5; },
                           {{"Tutorials/MapScene", "/m_keys/0"}}},
                      Case{"IndexArraysOfDifferentLengths",
                           [](Fixture& f) { f.gameIndex["m_keys"] = {1}; },
                           {{"Tutorials/GameScene", "/m_values"}}},
                      Case{"ScriptThatIsNoList",
                           [](Fixture& f) { f.level1 = "{\"type\": \"Mask\"}"; },
                           {{"Tutorials/L1", ""}}},
                      Case{"StepWithoutType",
                           [](Fixture& f) { f.level2[0].erase("type"); },
                           {{"Tutorials/L2", "/0/type"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
