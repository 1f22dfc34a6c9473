/*
 * Checks the content validator by writing a small, fully valid set of content files into a test
 * folder, running the validator over it and comparing the violations it reports. One builder
 * produces the valid set in memory. Each rule case gets a fresh copy, damages it through a small
 * function, and lists the exact file and path and a part of the reason it expects, in order.
 * Because the number of violations is compared as well, the valid set must stay free of problems,
 * and a case must repair whatever side effects its damage has on other rules. Separate tests cover
 * the untouched set, rules added by a caller, and the shorter rule list used at start-up.
 */
#include "config/ContentValidator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "tests/config/ContentFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The smallest content that passes every rule, by resource path.
struct ResourcesFiles {
    // Keyed by resource path without extension. The JSON type keeps members in insertion order, so
    // a file is written in the order it is built here.
    std::map<std::string, Json> files;
    // For text that a JSON value cannot hold, such as a file that does not parse. A case that uses
    // it erases the same path from the map above.
    std::map<std::string, std::string> rawText;  // written as they are, instead of `files`
};

// The braces hold two name and value pairs, which the JSON library turns into an object. The
// default size matters only in being positive, so most cases leave it out.
Json Ball(const std::string& cr, int size = 100) {
    return {{"cr", cr}, {"size", size}};
}

// A level whose words are made of one ball per letter.
Json LetterLevel(const std::vector<std::string>& words) {
    // Starts as an explicit object, because a default JSON value is null and would be written as
    // null when the word list is empty.
    Json details = Json::object();
    for (const auto& word : words) {
        Json balls = Json::array();
        // "DOG" becomes three balls D, O and G, so the balls spell the word and the ball count of
        // a level equals its letter count. That makes the pool minimums easy to hit exactly.
        for (char c : word) balls.push_back(Ball(std::string(1, c)));
        details[word] = balls;
    }
    // There is no "storages" member here: a level may leave out its bonus words.
    return {{"title", "Mixed"}, {"words", words}, {"details", details}};
}

// Returns a new set on each call, so a case can change its copy without touching another. The
// cases address entries by position, so reordering a list here or adding to it in the middle
// changes what they break and the paths they expect.
ResourcesFiles ValidFiles() {
    ResourcesFiles r;
    auto& f = r.files;
    // The balls are C, AT, D, O and G. Both bonus words depend on that split: GOD uses G, O, D and
    // DOC uses D, O and the C of CAT. A case that alters the balls of CAT or DOG can therefore
    // make a bonus word unspellable too.
    f["Json/cfg_level"] = Json::array(
        {{{"title", "Animals"},
          {"words", {"CAT", "DOG"}},
          {"details",
           {{"CAT", {Ball("C", 90), Ball("AT", 110)}}, {"DOG", {Ball("D"), Ball("O"), Ball("G")}}}},
          {"storages", {"GOD", "DOC"}}}});
    // The three challenge pools need at least 4, 9 and 12 balls per level. This one holds 3 + 2 =
    // 5, one above its minimum, while the next two sit exactly on theirs, so joining two letters
    // into one ball is enough to break them.
    f["Json/cfg_challenge1"] = Json::array({LetterLevel({"CAT", "DO"})});                 // 5 balls
    f["Json/cfg_challenge2"] = Json::array({LetterLevel({"CAT", "DOG", "SUN"})});         // 9 balls
    f["Json/cfg_challenge3"] = Json::array({LetterLevel({"CAT", "DOG", "SUN", "BEE"})});  // 12 balls
    // Has an entry for every target and bonus word used above. A word that a case adds needs an
    // entry here as well, or the missing translation is reported as a further violation.
    f["Json/EnglishTranslation"] = {{"CAT", {{"noun", {"a small furry animal"}}}},
                                    {"DOG", {{"noun", {"a pet that barks"}}, {"verb", {"to follow"}}}},
                                    {"DO", {{"verb", {"to act"}}}},
                                    {"SUN", {{"noun", {"the star of the day"}}}},
                                    {"BEE", {{"noun", {"a honey maker"}}}},
                                    {"GOD", {{"noun", {"a being worshipped"}}}},
                                    {"DOC", {{"noun", {"a doctor"}}}}};
    // Member names are matched letter for letter, so their odd spellings must stay. With
    // nTurntableAdCooolingTime written with one "o" fewer, the file is reported twice: once for
    // the missing member and once for the unknown one.
    f["Json/Configurer"] = {{"nTurntableMaxNum", 5},
                            {"nTurntableFreeNum", 1},
                            {"nMaxMapNum", 3},
                            {"nOutputCoolingTime", 120},
                            {"nGiftExiTime", 48},
                            {"nPigCondition", 8},
                            {"nSignInCondition", 5},
                            {"nGiftCondition", 10},
                            {"nStoreCondition", 4},
                            {"nThemeCondition", 15},
                            {"nRateCondition", 20},
                            {"nDailyCondition", 12},
                            {"nTurntableCondition", 6},
                            {"nTurntableAdCooolingTime", 600},
                            {"nInterstitialCondition1", 9},
                            {"nInterstitialCondition2", 90},
                            {"nBannerCondition", 3}};
    // Fills the fields that do not vary between products: the name repeats the identifier, and
    // kind 0 gets an empty price while any other kind gets a fixed one.
    auto product = [](std::string sid, int type, int kind, Json item) {
        return Json{{"sid", sid},  {"type", type}, {"kind", kind}, {"sPrice", kind == 0 ? "" : "$0.99"},
                    {"name", sid}, {"item", item}};
    };
    // Positions matter to the cases: 0 is the free offer, whose item must contain Money, 1 is an
    // ordinary paid product, 2 is the one Gift product (type 2) and 3 the one Pig product (type
    // 4). The identifiers of the last two are fixed by the rules.
    f["Json/Stores"] = Json::array({product("free_gold", 0, 0, {{"Money", 50}}),
                                    product("gold_small", 3, 1, {{"Money", 500}}),
                                    product("novice_bundle", 2, 100, {{"Money", 1000}, {"WordHint", 3}}),
                                    product("gold_pig", 4, 100, {{"Money", 2000}})});
    // A theme's number is its position plus one, and "complete" may not fall from one theme to the
    // next. Having exactly two themes is what makes the seventh sign-in reward below valid.
    f["Json/cfg_theme"] = Json::array({{{"name", "Meadow"}, {"complete", 0}, {"themeIndex", 1}},
                                       {{"name", "Ocean"}, {"complete", 20}, {"themeIndex", 2}}});
    // Chest values must rise strictly; an equal neighbour is already a violation.
    f["Json/map_info"] = {{"chest", {5, 15}}, {"reap", {10, 30}}};
    // The reminder's group 1 must have a message, which the next file supplies under the same
    // groupId. As a daily reminder its startTime is an hour from 0 to 23, and its date may be
    // null.
    f["Json/cfbt_notification"] = Json::array({{{"id", 1},
                                                {"isRepeat", true},
                                                {"startTime", 20},
                                                {"repeatTime", 24},
                                                {"groupId", 1},
                                                {"date", nullptr}}});
    f["Json/cfbt_notificationMessage"] = Json::array({{{"id", 1},
                                                       {"groupId", 1},
                                                       {"titleLang", "notify_title_1"},
                                                       {"titleLangIOS", "notify_title_1"},
                                                       {"messageLang", "notify_body_1"},
                                                       {"messageLangIOS", "notify_body_1"},
                                                       {"bg", nullptr}}});
    // The calendar needs exactly seven days with one reward each. A reward is written as good,
    // bar, amount: "0|100" on days 1 to 6, and "3|2" on day 7, where good 3 is a theme and 2 is
    // the theme's number, not a quantity.
    Json days = Json::array();
    for (int d = 1; d <= 7; ++d)
        days.push_back(
            {{"id", d}, {"name", "Day " + std::to_string(d)}, {"reward", d == 7 ? "3|2" : "0|100"}});
    f["Json/SignIn"] = days;
    // A wheel entry may grant several rewards separated by commas, as the second one does, which a
    // sign-in day may not. At least one weight has to be above 0.
    f["Json/Turntable"] =
        Json::array({{{"id", 1}, {"iconN", "gold"}, {"reward", "0|50"}, {"weight", 10}},
                     {{"id", 2}, {"iconN", "hints"}, {"reward", "1|1,2|1"}, {"weight", 5}}});
    return r;
}

// One violation a case expects. File and path are compared exactly, the reason only as a
// substring, so a case can leave out the wording that does not matter to it.
struct Expected {
    std::string file;
    // Slash-separated member names and zero-based indexes: "/0/details/DOG/2/size" is the size of
    // the third ball of DOG in the first level. Empty when the violation concerns the file as a
    // whole.
    std::string path;
    std::string reason;  // a part of the reason
};

// One damaged content set and what the validator must say about it.
struct RuleCase {
    // Also becomes the last part of the test's name, so GoogleTest needs it to be unique and made
    // of letters and digits.
    std::string name;
    // Changes the valid set in place, before anything is written to disk.
    std::function<void(ResourcesFiles&)> breakIt;
    // In the order the validator reports them, since the test compares by index.
    std::vector<Expected> expected;
};

// GoogleTest prints a parameter with this operator when it is available. Without it, listings and
// failures would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << c.name;
}

class ContentValidatorTest : public ContentFixture {
protected:
    // Writes the parsed values first and the raw texts after them. Files absent from both maps are
    // not written, which is how a case makes a file go missing.
    void Write(const ResourcesFiles& r) const {
        for (const auto& [path, json] : r.files) WriteFile(path, json.dump(2));
        for (const auto& [path, text] : r.rawText) WriteFile(path, text);
    }
};

// Joins the folder-writing fixture with GoogleTest's parameter access, which TEST_P needs in order
// to hand a RuleCase to each test.
class ContentRuleTest : public ContentValidatorTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_F(ContentValidatorTest, MinimalContentPasses) {
    Write(ValidFiles());
    ContentCheck check = ContentValidator::Default().Run(Root());
    // Collects all messages, so that a failure shows which rule rejected the valid set instead of
    // only that it was not empty.
    std::string all;
    for (const auto& v : check.Violations()) all += v.Message() + "\n";
    EXPECT_TRUE(check.Violations().empty()) << all;
    // One for each file that ValidFiles builds: the level file, three challenge pools and nine
    // others. Adding a file there means raising this number.
    EXPECT_EQ(check.nFilesRead, 13);
    // Stops the test here if the levels were not decoded, because the next line dereferences the
    // optional.
    ASSERT_TRUE(check.content.ltLevels.has_value());
    EXPECT_EQ(check.content.ltLevels->size(), 1u);
    EXPECT_TRUE(ContentValidator::Summary(check).ends_with("no problems found"));
}

// A rule added by a caller must be able to load further files from the folder being checked,
// through the same resource functions the game uses. The run therefore has to point the resource
// root at that folder, and must put the old root back afterwards.
TEST_F(ContentValidatorTest, AddedRulesReadTheCheckedFolder) {
    Write(ValidFiles());
    // Not one of the files in the valid set, so only the added rule has a reason to look at it.
    WriteFile("Json/map_1", R"({"spots": []})");
    const auto before = engine::Resources::Root();
    ContentValidator validator = ContentValidator::Default();
    validator.AddRule("maps", [](ContentCheck& check) {
        // Reports an extra violation when the file cannot be loaded. The count of exactly one
        // below therefore proves two things: the rule ran, and it read from the checked folder.
        if (!engine::Resources::LoadJson("Json/map_1")) check.Report("Json/map_1", "", "not readable");
        check.Report("Json/map_1", "/spots", "no spots");
    });
    ContentCheck check = validator.Run(Root());
    ASSERT_EQ(check.Violations().size(), 1u);
    // Shows the layout of a full message: file, path and reason, each separated by a colon and a
    // space.
    EXPECT_EQ(check.Violations()[0].Message(), "Json/map_1: /spots: no spots");
    EXPECT_EQ(engine::Resources::Root(), before);
}

// Start-up runs a listed subset of the checker's own rules: every listed name must be a rule of
// the checker (a misspelt one would silently run nothing), and only those run.
TEST_F(ContentValidatorTest, StartUpRunsTheListedRulesOfTheChecker) {
    const ContentValidator checker = ContentValidator::Default(), atStartUp = ContentValidator::StartUp();
    std::vector<std::string> all, startUp, listed;
    for (const auto& [name, rule] : checker.Rules()) all.push_back(name);
    for (const auto& [name, rule] : atStartUp.Rules()) startUp.push_back(name);
    for (auto name : ContentValidator::kStartUpRules) {
        listed.emplace_back(name);
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end())
            << name << " is not a rule of the checker";
    }
    // Compares whole vectors, so the start-up checker must hold the listed rules in the listed
    // order, with none added, dropped or repeated.
    EXPECT_EQ(startUp, listed);

    // Over content decoded by someone else, as start-up does: a broken level is found, a broken
    // catalogue (not a start-up rule) is not.
    ResourcesFiles files = ValidFiles();
    // The balls of CAT become C and UT, which spell CUT. The bonus words GOD and DOC do not use
    // the second ball, so this adds exactly one violation.
    files.files["Json/cfg_level"][0]["details"]["CAT"][1]["cr"] = "UT";
    files.files["Json/cfg_theme"][0]["name"] = "";
    Write(files);
    // The full checker finds both faults, which confirms that each is real before the start-up
    // rules are tried. Both files still decode, so the content can be handed on.
    ContentCheck decoded = ContentValidator::Default().Run(Root());
    ASSERT_EQ(decoded.Violations().size(), 2u);
    // A new check begins without violations, so what is counted below comes from the start-up
    // rules alone and not from the full run above.
    ContentCheck check(Root());
    check.content = decoded.content;
    ContentValidator::StartUp().RunOn(check);
    ASSERT_EQ(check.Violations().size(), 1u);
    EXPECT_EQ(check.Violations()[0].Message(),
              "Json/cfg_level: /0/details/CAT: the balls spell \"CUT\", not \"CAT\"");
}

// Runs once per RuleCase. The damaged set goes through the full default checker, not just the rule
// in question, so a case also shows that no other rule reacts to the same damage.
TEST_P(ContentRuleTest, ReportsTheBrokenRule) {
    const RuleCase& c = GetParam();
    ResourcesFiles files = ValidFiles();
    c.breakIt(files);
    Write(files);
    ContentCheck check = ContentValidator::Default().Run(Root());

    std::string all;
    for (const auto& v : check.Violations()) all += "  " + v.Message() + "\n";
    // Must stop the test on a mismatch: the loop below indexes the violations by the expected
    // count and would run past the end if there were fewer.
    ASSERT_EQ(check.Violations().size(), c.expected.size()) << all;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const ContentError& got = check.Violations()[i];
        EXPECT_EQ(got.sFile, c.expected[i].file) << all;
        EXPECT_EQ(got.sPath, c.expected[i].path) << all;
        // Only looks for the expected text somewhere in the reason, while file and path above must
        // match in full.
        EXPECT_NE(got.sReason.find(c.expected[i].reason), std::string::npos) << all;
    }
}

// Gives access to one level for editing, by default the only one in the main level file. Both
// lookups create what they do not find, so a misspelt file name or an index past the end adds an
// entry instead of failing. The reference points into the array and must not be kept across a
// push_back to it.
Json& Level(ResourcesFiles& r, int i = 0, const std::string& file = "Json/cfg_level") {
    return r.files[file][i];
}
// A bonus word the other rules accept still needs its definition.
void Define(ResourcesFiles& r, const std::string& word) {
    // Replaces an existing entry for the word. The cases use it for added target words too, so
    // that the missing translation does not show up beside the violation they are about.
    r.files["Json/EnglishTranslation"][word] = {{"noun", {"a word"}}};
}
// Takes the product's position in the valid set: 0 free, 1 ordinary, 2 Gift, 3 Pig.
Json& Product(ResourcesFiles& r, int i) {
    return r.files["Json/Stores"][i];
}

// Each entry becomes a test of its own, named by the function at the end. Cases that need a whole
// new level append it to the main file, where it gets index 1 and leaves the valid level 0 alone,
// hence the many expected paths that begin with "/1".
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentRuleTest,
    ::testing::Values(
        // Decoding
        RuleCase{"MissingFile",
                 [](auto& r) { r.files.erase("Json/Stores"); },
                 {{"Json/Stores", "", "file not found"}}},
        RuleCase{"InvalidJson",
                 [](auto& r) {
                     // Removed from the parsed files so that only the broken text is written for
                     // this path.
                     r.files.erase("Json/cfg_theme");
                     r.rawText["Json/cfg_theme"] = R"([{"name": "Meadow", )";
                 },
                 {{"Json/cfg_theme", "", "invalid JSON: parse error at line 1"}}},
        RuleCase{"WrongTypeDeepInside",
                 [](auto& r) { Level(r)["details"]["DOG"][2]["size"] = "100"; },
                 {{"Json/cfg_level", "/0/details/DOG/2/size", "expected an integer, got a string"}}},
        RuleCase{"MissingRequiredMember",
                 [](auto& r) { Level(r)["details"]["CAT"][0].erase("cr"); },
                 {{"Json/cfg_level", "/0/details/CAT/0", "missing required member \"cr\""}}},
        RuleCase{"UnknownMember",
                 [](auto& r) { Level(r)["storage"] = Json::array(); },
                 {{"Json/cfg_level", "/0", "unknown member \"storage\""}}},
        RuleCase{"MisspeltTuningMember",
                 [](auto& r) {
                     auto& cfg = r.files["Json/Configurer"];
                     cfg.erase("nTurntableAdCooolingTime");
                     // The same value under a different spelling. Two violations are expected, the
                     // missing member before the unknown one, both with an empty path because they
                     // belong to the top-level object.
                     cfg["nTurntableAdCoolingTime"] = 600;
                 },
                 {{"Json/Configurer", "", "missing member \"nTurntableAdCooolingTime\""},
                  {"Json/Configurer", "", "unknown member \"nTurntableAdCoolingTime\""}}},
        // Levels
        RuleCase{"EmptyLevelFile",
                 [](auto& r) { r.files["Json/cfg_level"] = Json::array(); },
                 {{"Json/cfg_level", "", "holds no levels"}}},
        RuleCase{"NoTargetWords",
                 [](auto& r) {
                     // All three members are emptied together. With only the words gone, the
                     // details would describe words that are not targets; with the balls gone, the
                     // bonus words could not be spelled.
                     Level(r)["words"] = Json::array();
                     Level(r)["details"] = Json::object();
                     Level(r)["storages"] = Json::array();
                 },
                 {{"Json/cfg_level", "/0/words", "no target words"}}},
        RuleCase{"WordWithoutDetails",
                 [](auto& r) { Level(r)["words"].push_back("SUN"); },
                 {{"Json/cfg_level", "/0/words/2", "\"SUN\" has no entry in details"}}},
        RuleCase{"DetailsOfNoTargetWord",
                 [](auto& r) {
                     // B and EE spell BEE correctly and the word has a translation, so the only
                     // thing wrong is that it is not in the level's word list.
                     Level(r)["details"]["BEE"] = {Ball("B"), Ball("EE")};
                 },
                 {{"Json/cfg_level", "/0/details/BEE", "\"BEE\" is not one of the level's target words"}}},
        RuleCase{"WordListedTwice",
                 [](auto& r) { Level(r)["words"].push_back("CAT"); },
                 {{"Json/cfg_level", "/0/words/2", "\"CAT\" is listed twice"}}},
        RuleCase{"BallsDoNotSpellTheWord",
                 [](auto& r) { Level(r)["details"]["CAT"][1]["cr"] = "AR"; },
                 {{"Json/cfg_level", "/0/details/CAT", "the balls spell \"CAR\", not \"CAT\""}}},
        RuleCase{"WordWithoutBalls",
                 [](auto& r) {
                     Level(r)["details"]["CAT"] = Json::array();
                     // With the balls of CAT gone there is no C left, so DOC could not be spelled.
                     // Only GOD, which needs nothing but the balls of DOG, is kept.
                     Level(r)["storages"] = {"GOD"};
                 },
                 {{"Json/cfg_level", "/0/details/CAT", "\"CAT\" has no balls"}}},
        RuleCase{"EmptyBallText",
                 [](auto& r) { Level(r)["details"]["DOG"].push_back(Ball("")); },
                 {{"Json/cfg_level", "/0/details/DOG/3/cr", "empty ball text"}}},
        RuleCase{"BallWithoutSize",
                 [](auto& r) { Level(r)["details"]["DOG"][2]["size"] = 0; },
                 {{"Json/cfg_level", "/0/details/DOG/2/size", "ball size must be positive, got 0"}}},
        RuleCase{"WordOfTooManyBalls",
                 [](auto& r) {
                     // One ball per letter gives HORSE five balls, one over the limit of 4. The
                     // other words stay as they were, so the pool's minimum of 12 balls is still
                     // met.
                     Level(r, 0, "Json/cfg_challenge3") = LetterLevel({"CAT", "DOG", "SUN", "BEE", "HORSE"});
                     r.files["Json/EnglishTranslation"]["HORSE"] = {{"noun", {"an animal you ride"}}};
                 },
                 {{"Json/cfg_challenge3", "/0/details/HORSE", "\"HORSE\" takes 5 balls; at most 4"}}},
        RuleCase{
            "MixedLetterCase",
            [](auto& r) {
                Level(r)["words"][0] = "Cat";
                // The first ball stays in upper case, so only the second is reported, at index 1.
                // DOG is copied over unchanged because the whole details object is replaced.
                Level(r)["details"] = {{"Cat", {Ball("C"), Ball("at")}}, {"DOG", Level(r)["details"]["DOG"]}};
                // An empty entry is enough here: a target word needs an entry in the translations,
                // while a bonus word needs an actual definition.
                r.files["Json/EnglishTranslation"]["Cat"] = Json::object();
            },
            {{"Json/cfg_level", "/0/words/0",
              "\"Cat\" is not written in the level's letter case (upper case"},
             {"Json/cfg_level", "/0/details/Cat/1/cr", "\"at\" is not written in the level's letter case"}}},
        RuleCase{"BonusWordIsATarget",
                 [](auto& r) { Level(r)["storages"].push_back("DOG"); },
                 {{"Json/cfg_level", "/0/storages/2", "\"DOG\" is a target word"}}},
        RuleCase{"BonusWordListedTwice",
                 [](auto& r) { Level(r)["storages"].push_back("GOD"); },
                 {{"Json/cfg_level", "/0/storages/2", "\"GOD\" is listed twice"}}},
        RuleCase{"BonusWordTooShort",
                 [](auto& r) {
                     // G and O are both available, so GO can be spelled and its length is the only
                     // fault.
                     Level(r)["storages"].push_back("GO");
                     Define(r, "GO");
                 },
                 {{"Json/cfg_level", "/0/storages/2", "\"GO\" is shorter than 3 letters"}}},
        RuleCase{"BonusWordNotSpellable",
                 // "AT" is one ball: a lone "T" does not exist.
                 [](auto& r) {
                     Level(r)["storages"].push_back("TOG");
                     Define(r, "TOG");
                 },
                 {{"Json/cfg_level", "/0/storages/2",
                   "\"TOG\" cannot be spelled from at most 4 of the level's balls"}}},
        RuleCase{"BonusWordNeedsOneBallTwice",
                 [](auto& r) {
                     // The level has a single O. Four balls would be within the limit, so what
                     // fails is using the same ball twice, not the number of taps.
                     Level(r)["storages"].push_back("GOOD");
                     Define(r, "GOOD");
                 },
                 {{"Json/cfg_level", "/0/storages/2", "\"GOOD\" cannot be spelled"}}},
        RuleCase{"TargetWordWithoutTranslation",
                 [](auto& r) { r.files["Json/EnglishTranslation"].erase("BEE"); },
                 {{"Json/cfg_challenge3", "/0/words/3", "\"BEE\" has no entry in Json/EnglishTranslation"}}},
        RuleCase{
            "TranslationOfWrongShape",
            [](auto& r) { r.files["Json/EnglishTranslation"]["SUN"]["noun"] = "a star"; },
            {{"Json/EnglishTranslation", "/SUN/noun", "expected an array of definitions, got a string"}}},
        // Winnable levels
        RuleCase{"DeadEndLevel",
                 // P-A-L-M takes the L and A of LAMP; the AL ball cannot start LAMP again.
                 [](auto& r) {
                     // Seven balls in all. Spelling PALM as P-AL-M would leave L, A, M, P for
                     // LAMP, but P-A-L-M is possible as well and leaves AL, M, P. The rule has to
                     // try every way of spelling a word, not just the split given in details.
                     r.files["Json/cfg_level"].push_back(
                         {{"title", "Home"},
                          {"words", {"LAMP", "PALM"}},
                          {"details",
                           {{"LAMP", {Ball("L"), Ball("A"), Ball("M"), Ball("P")}},
                            {"PALM", {Ball("P"), Ball("AL"), Ball("M")}}}}});
                     Define(r, "LAMP");
                     Define(r, "PALM");
                 },
                 {{"Json/cfg_level", "/1",
                   "the level can get stuck: after P-A-L-M for PALM, LAMP cannot be spelled from the balls "
                   "left (AL, M, P)"}}},
        RuleCase{"ChallengeThatStopsShortOfItsCount",
                 // Dealt CHAIR first, the drop brings C, H, AI, R and the early CH and O of PORCH;
                 // CH-AI-R removes only 3 balls, and P, O, R, C, H cannot spell PORCH in 4 taps.
                 [](auto& r) {
                     // The eight balls satisfy the pool's minimum of 4, so only the dead end is
                     // reported. After CH-AI-R, CHAIR cannot be made again without AI, and PORCH
                     // would take five balls, P-O-R-C-H, where at most 4 are allowed.
                     Level(r, 0, "Json/cfg_challenge1") = {
                         {"title", "Home"},
                         {"words", {"CHAIR", "PORCH"}},
                         {"details",
                          {{"CHAIR", {Ball("C"), Ball("H"), Ball("AI"), Ball("R")}},
                           {"PORCH", {Ball("P"), Ball("O"), Ball("R"), Ball("CH")}}}}};
                     Define(r, "CHAIR");
                     Define(r, "PORCH");
                 },
                 {{"Json/cfg_challenge1", "/0",
                   "the level can get stuck: with the words dealt as CHAIR, PORCH: after CH-AI-R for CHAIR, no "
                   "word can be spelled from the balls left (C, H, O, P, R) with 3 of 4 balls removed"}}},
        // Splits
        RuleCase{"DigraphCutAndVowellessMiddle",
                 [](auto& r) {
                     // One ball breaks two rules at once: HR starts inside the TH of THREE, and it
                     // stands between other balls without holding a vowel. Both violations carry
                     // index 1. The two single E balls are not reported as a cut double.
                     r.files["Json/cfg_level"].push_back(
                         {{"title", "Numbers"},
                          {"words", {"THREE"}},
                          {"details", {{"THREE", {Ball("T"), Ball("HR"), Ball("E"), Ball("E")}}}}});
                     Define(r, "THREE");
                 },
                 {{"Json/cfg_level", "/1/details/THREE/1", "the ball before \"HR\" cuts the TH of \"THREE\""},
                  {"Json/cfg_level", "/1/details/THREE/1", "\"HR\" is a middle ball of \"THREE\" without a vowel"}}},
        RuleCase{"DoubledVowelCutByALongBall",
                 [](auto& r) {
                     // The second E opens the ball EN, so the violation is at index 2. Unlike the
                     // separate E balls of BEE in the valid set, the doubled vowel is split here
                     // between balls of two letters.
                     r.files["Json/cfg_level"].push_back(
                         {{"title", "Colours"},
                          {"words", {"GREEN"}},
                          {"details", {{"GREEN", {Ball("G"), Ball("RE"), Ball("EN")}}}}});
                     Define(r, "GREEN");
                 },
                 {{"Json/cfg_level", "/1/details/GREEN/2", "cuts the doubled EE of \"GREEN\""}}},
        RuleCase{"ClosingDoubleLetterCut",
                 [](auto& r) {
                     // BAL and L spell the word, but the closing LL falls on both sides of the
                     // cut. This is reported even though the second ball is a single letter.
                     r.files["Json/cfg_level"].push_back(
                         {{"title", "Toys"},
                          {"words", {"BALL"}},
                          {"details", {{"BALL", {Ball("BAL"), Ball("L")}}}}});
                     Define(r, "BALL");
                 },
                 {{"Json/cfg_level", "/1/details/BALL/1", "cuts the doubled LL of \"BALL\""}}},
        // Definitions
        RuleCase{"DefinitionWithMarkup",
                 [](auto& r) {
                     // The first text has a backquoted word and the second an underscore. Each
                     // definition is reported by its own index.
                     r.files["Json/EnglishTranslation"]["CAT"]["noun"] = {"a feline; `puss'", "a cat_fish"};
                 },
                 {{"Json/EnglishTranslation", "/CAT/noun/0", "markup"},
                  {"Json/EnglishTranslation", "/CAT/noun/1", "markup"}}},
        RuleCase{"DefinitionWithExampleOrUsageLabel",
                 [](auto& r) {
                     // One noun and two verb definitions make three, which is exactly the limit,
                     // so the count rule stays silent and only the wording is reported.
                     r.files["Json/EnglishTranslation"]["DOG"]["noun"] = {"a pet;\"the dog barked\""};
                     // The first text has a closed parenthesis at its start, which makes it a
                     // usage label. The second opens one later and does not close it.
                     r.files["Json/EnglishTranslation"]["DOG"]["verb"] = {"(informal) to follow",
                                                                          "to follow (usually closely"};
                 },
                 {{"Json/EnglishTranslation", "/DOG/noun/0", "a quoted example"},
                  {"Json/EnglishTranslation", "/DOG/verb/0", "starts with a usage label"},
                  {"Json/EnglishTranslation", "/DOG/verb/1", "an unclosed parenthesis"}}},
        RuleCase{"DefinitionTooLongAndTooMany",
                 [](auto& r) {
                     // One character over the limit of 120. Together with the verb below there are
                     // 3 + 1 = 4 definitions, since the limit of 3 counts all parts of speech
                     // together.
                     r.files["Json/EnglishTranslation"]["SUN"]["noun"] = {std::string(121, 'a'), "b", "c"};
                     r.files["Json/EnglishTranslation"]["SUN"]["verb"] = {"d"};
                 },
                 {{"Json/EnglishTranslation", "/SUN/noun/0", "121 characters long; at most 120"},
                  {"Json/EnglishTranslation", "/SUN", "\"SUN\" has 4 definitions; at most 3"}}},
        RuleCase{"BonusWordWithoutDefinition",
                 [](auto& r) { r.files["Json/EnglishTranslation"].erase("DOC"); },
                 {{"Json/cfg_level", "/0/storages/1", "the bonus word \"DOC\" has no definition"}}},
        RuleCase{"TooFewBallsInPool0",
                 [](auto& r) {
                     // CAT as a single ball leaves 1 + 2 = 3 balls, one short of 4. The explicit
                     // array call keeps this a list of one ball, as braces around a single JSON
                     // value can also be taken as a copy of that value.
                     Level(r, 0, "Json/cfg_challenge1")["details"]["CAT"] = Json::array({Ball("CAT")});
                 },
                 {{"Json/cfg_challenge1", "/0", "holds 3 balls; every level of this pool needs at least 4"}}},
        RuleCase{"TooFewBallsInPool1",
                 [](auto& r) {
                     // S and UN make 3 + 3 + 2 = 8 balls, one below the minimum.
                     Level(r, 0, "Json/cfg_challenge2")["details"]["SUN"] = {Ball("S"), Ball("UN")};
                 },
                 {{"Json/cfg_challenge2", "/0", "holds 8 balls; every level of this pool needs at least 9"}}},
        RuleCase{
            "TooFewBallsInPool2",
            [](auto& r) {
                // B and EE make 3 + 3 + 3 + 2 = 11 balls, one below the minimum. Keeping EE in one
                // ball leaves the doubled vowel whole.
                Level(r, 0, "Json/cfg_challenge3")["details"]["BEE"] = {Ball("B"), Ball("EE")};
            },
            {{"Json/cfg_challenge3", "/0", "holds 11 balls; every level of this pool needs at least 12"}}},
        // Tuning
        RuleCase{"NegativeTuningValue",
                 [](auto& r) { r.files["Json/Configurer"]["nGiftExiTime"] = -2; },
                 {{"Json/Configurer", "/nGiftExiTime", "must not be negative"}}},
        RuleCase{"NoMap",
                 [](auto& r) { r.files["Json/Configurer"]["nMaxMapNum"] = 0; },
                 {{"Json/Configurer", "/nMaxMapNum", "at least 1"}}},
        // Store
        RuleCase{"TwoGiftProducts",
                 [](auto& r) {
                     Json extra = Product(r, 2);
                     // A new identifier keeps the copy from being reported as a repeated one. It
                     // then differs from the name required of a Gift product, which accounts for
                     // the second violation.
                     extra["sid"] = "novice_bundle_2";
                     r.files["Json/Stores"].push_back(extra);
                 },
                 {{"Json/Stores", "/4/type", "a second product of type Gift"},
                  {"Json/Stores", "/4/sid",
                   "the Gift product must be \"novice_bundle\", got \"novice_bundle_2\""}}},
        RuleCase{"NoPigProduct",
                 [](auto& r) { r.files["Json/Stores"].erase(3); },
                 {{"Json/Stores", "", "no product of type Pig; there must be exactly one (\"gold_pig\")"}}},
        RuleCase{"NoGiftProduct",
                 [](auto& r) { Product(r, 2)["type"] = 3; },
                 {{"Json/Stores", "", "no product of type Gift"}}},
        RuleCase{"PigWithAnotherId",
                 [](auto& r) { Product(r, 3)["sid"] = "piggy"; },
                 {{"Json/Stores", "/3/sid", "the Pig product must be \"gold_pig\", got \"piggy\""}}},
        RuleCase{"UnknownProductType",
                 [](auto& r) { Product(r, 1)["type"] = 7; },
                 {{"Json/Stores", "/1/type", "7 is not a product type"}}},
        RuleCase{"UnknownGood",
                 [](auto& r) {
                     // Replaces the whole item, so the unknown name is the only good in it. The
                     // known name for this good is Money.
                     Product(r, 1)["item"] = {{"Gold", 500}};
                 },
                 {{"Json/Stores", "/1/item/Gold", "\"Gold\" is not a good"}}},
        RuleCase{"GoodOfNoAmount",
                 [](auto& r) { Product(r, 2)["item"]["WordHint"] = 0; },
                 {{"Json/Stores", "/2/item/WordHint", "the amount must be positive, got 0"}}},
        RuleCase{"FreeOfferWithoutGoldOnTheFirstProduct",
                 [](auto& r) {
                     // WordHint is a known good with a positive amount, so the violation comes
                     // only from Money being absent in the first product.
                     Product(r, 0)["item"] = {{"WordHint", 1}};
                 },
                 {{"Json/Stores", "/0/item", "free offers grant the first product's Money"}}},
        RuleCase{"ProductIdTwice",
                 [](auto& r) { Product(r, 1)["sid"] = "free_gold"; },
                 {{"Json/Stores", "/1/sid", "\"free_gold\" is also the identifier of product /0"}}},
        RuleCase{"PaidProductWithoutId",
                 [](auto& r) { Product(r, 1)["sid"] = ""; },
                 {{"Json/Stores", "/1/sid", "a paid product needs its product identifier"}}},
        RuleCase{
            "OrdinaryKindWithoutChestOrPanel",
            [](auto& r) { Product(r, 1)["kind"] = 7; },
            {{"Json/Stores", "/1/kind", "7 is neither a chest skin (1 to 5) nor a single reward panel"}}},
        // Themes and map
        RuleCase{"ThemeNumberOffItsPosition",
                 [](auto& r) { r.files["Json/cfg_theme"][1]["themeIndex"] = 3; },
                 {{"Json/cfg_theme", "/1/themeIndex", "the theme at position 1 has number 2, got 3"}}},
        RuleCase{"ThemesOutOfUnlockOrder",
                 [](auto& r) { r.files["Json/cfg_theme"][0]["complete"] = 30; },
                 {{"Json/cfg_theme", "/1/complete", "20 is below the previous theme's 30"}}},
        RuleCase{"NoThemes",
                 [](auto& r) {
                     r.files["Json/cfg_theme"] = Json::array();
                     // Day 7 normally grants theme 2, which does not exist once the list is empty,
                     // so it is changed to a plain amount of good 0.
                     r.files["Json/SignIn"][6]["reward"] = "0|500";
                 },
                 {{"Json/cfg_theme", "", "there are no themes"}}},
        RuleCase{"ChestsNotAscending",
                 [](auto& r) {
                     // The repeated 15 is reported at index 2, the later of the two equal values.
                     r.files["Json/map_info"]["chest"] = {5, 15, 15};
                 },
                 {{"Json/map_info", "/chest/2", "15 does not come after 15"}}},
        // Sign-in and wheel
        RuleCase{"SixSignInDays",
                 [](auto& r) { r.files["Json/SignIn"].erase(6); },
                 {{"Json/SignIn", "", "the calendar has 7 days, found 6"}}},
        RuleCase{"SignInRewardNotANumber",
                 [](auto& r) { r.files["Json/SignIn"][2]["reward"] = "0|1OO"; },
                 {{"Json/SignIn", "/2/reward", "the amount \"1OO\" is not a decimal number"}}},
        RuleCase{"SignInDayOfTwoRewards",
                 [](auto& r) { r.files["Json/SignIn"][0]["reward"] = "0|100,1|1"; },
                 {{"Json/SignIn", "/0/reward", "a sign-in day grants exactly one reward"}}},
        RuleCase{"RewardOfNothing",
                 [](auto& r) { r.files["Json/Turntable"][1]["reward"] = "1|1,2|0"; },
                 {{"Json/Turntable", "/1/reward", "reward 2 of \"1|1,2|0\" grants nothing"}}},
        RuleCase{"RewardOfAThemeThatDoesNotExist",
                 [](auto& r) { r.files["Json/SignIn"][6]["reward"] = "3|3"; },
                 {{"Json/SignIn", "/6/reward", "grants theme number 3, but there are 2 themes"}}},
        RuleCase{"RewardOfAnUnknownGood",
                 [](auto& r) { r.files["Json/Turntable"][0]["reward"] = "5|1"; },
                 {{"Json/Turntable", "/0/reward", "5 is not a good"}}},
        RuleCase{"WheelThatCannotStop",
                 [](auto& r) {
                     // Both weights are zeroed because the rule concerns the wheel as a whole; the
                     // violation has an empty path and names no entry.
                     r.files["Json/Turntable"][0]["weight"] = 0;
                     r.files["Json/Turntable"][1]["weight"] = 0;
                 },
                 {{"Json/Turntable", "", "every weight is 0"}}},
        RuleCase{"NegativeWeight",
                 [](auto& r) { r.files["Json/Turntable"][1]["weight"] = -1; },
                 {{"Json/Turntable", "/1/weight", "must not be negative, got -1"}}},
        // Reminders
        RuleCase{"ReminderOfAGroupWithoutMessages",
                 [](auto& r) { r.files["Json/cfbt_notification"][0]["groupId"] = 2; },
                 {{"Json/cfbt_notification", "/0/groupId", "group 2 has no message"}}},
        RuleCase{"DailyReminderOutsideTheDay",
                 [](auto& r) { r.files["Json/cfbt_notification"][0]["startTime"] = 24; },
                 {{"Json/cfbt_notification", "/0/startTime", "a daily reminder's hour is 0 to 23, got 24"}}},
        RuleCase{"ReminderIdTwice",
                 [](auto& r) {
                     // The copy is a valid reminder in every other respect, so only the repeated
                     // id is reported, at the later position and pointing back to the first.
                     r.files["Json/cfbt_notification"].push_back(r.files["Json/cfbt_notification"][0]);
                 },
                 {{"Json/cfbt_notification", "/1/id", "1 is also the id of reminder /0"}}},
        RuleCase{"ReminderDateNotADate",
                 [](auto& r) {
                     auto& reminder = r.files["Json/cfbt_notification"][0];
                     // The reminder in the valid set repeats daily and has a null date. Repetition
                     // is switched off along with setting the date, so this is a one-time reminder
                     // whose date has to be readable.
                     reminder["isRepeat"] = false;
                     reminder["date"] = "soon";
                 },
                 {{"Json/cfbt_notification", "/0/date", "\"soon\" is not a date-time"}}},
        RuleCase{"MessageWithoutTitle",
                 [](auto& r) { r.files["Json/cfbt_notificationMessage"][0]["titleLang"] = ""; },
                 {{"Json/cfbt_notificationMessage", "/0/titleLang", "empty language id"}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
