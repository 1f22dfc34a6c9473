/*
 * Checks how the content loaders turn JSON files into game records, and what they report when a
 * file cannot be used. Each test writes small files into the fixture's scratch folder, calls the
 * matching loader and looks at the result, which holds either a value or an error. The first tests
 * cover good files: order, defaults, nulls and optional notes about odd members. The rest run one
 * parameterised test over a table of broken files, where LoadError picks the loader from the
 * resource name and the error's kind, file and message are compared.
 */
#include "config/ContentReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/config/ContentFixture.h"

namespace {

using ContentReaderTest = ContentFixture;

// Collects keys in iteration order, so comparing the result with a list checks the order as well
// as the content. It works with any map whose entries unpack into a key and a value.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// The first level has no "storages" and the second has no use counts, so both records must load
// with members left out.
TEST_F(ContentReaderTest, LevelKeepsBallOrderAndDefaultsBonusWords) {
    WriteFile("Json/cfg_level", R"([
        {"title": "Animals", "words": ["DOG", "CAT"],
         "details": {"DOG": [{"cr": "D", "size": 90}, {"cr": "OG", "size": 110}],
                     "CAT": [{"cr": "CAT", "size": 130}]},
         "nLetterTipsUseCount": 4, "nBollTipsUseCount": 2, "nFindBonusWordCount": 7},
        {"title": "Food", "words": ["PIE"], "details": {"PIE": [{"cr": "PIE", "size": 120}]},
         "storages": ["PI", "EPI"]}
    ])");
    auto levels = ContentReader::LoadLevels("Json/cfg_level");
    // The assertion stops the test here on failure, because reading the value of a failed result
    // below would make no sense; the message tells which file and path were at fault.
    ASSERT_TRUE(levels) << levels.Error().Message();
    ASSERT_EQ(levels.Value().size(), 2u);

    // Not const, because Init changes the record in place further down.
    LevelData& first = levels.Value()[0];
    EXPECT_EQ(first.title, "Animals");
    EXPECT_EQ(first.words, (std::vector<std::string>{"DOG", "CAT"}));
    // The normal board drops the entries in file order, which is not alphabetical here.
    EXPECT_EQ(KeysOf(first.details), (std::vector<std::string>{"DOG", "CAT"}));
    ASSERT_NE(first.details.Find("DOG"), nullptr);
    // Each ball keeps its letters and its size together, and the pieces of a word keep their
    // order: "D" then "OG" spell DOG.
    EXPECT_EQ(*first.details.Find("DOG"), (std::vector<LetterData>{{"D", 90}, {"OG", 110}}));
    EXPECT_TRUE(first.storages.empty());

    // The file gives these counters as 4, 2 and 7, so zeros afterwards show that Init resets
    // progress whatever the content held.
    first.Init();
    EXPECT_EQ(first.nLetterTipsUseCount, 0);
    EXPECT_EQ(first.nBollTipsUseCount, 0);
    EXPECT_EQ(first.nFindBonusWordCount, 0);

    EXPECT_EQ(levels.Value()[1].storages, (std::vector<std::string>{"PI", "EPI"}));
}

TEST_F(ContentReaderTest, TranslationKeepsHeadingOrderAndEmptyEntries) {
    // The three entries cover a word with two headings, a word with none, and a word that has a
    // slash in its key and an empty definition list.
    WriteFile("Json/EnglishTranslation", R"({
        "RUN": {"verb": ["move fast", "operate"], "noun": ["a score in cricket"]},
        "ZAP": {},
        "A/B": {"noun": []}
    })");
    auto table = ContentReader::LoadTranslation("Json/EnglishTranslation");
    ASSERT_TRUE(table) << table.Error().Message();
    // Empty entries are counted too: dropping "ZAP" or "A/B" would give fewer than 3.
    EXPECT_EQ(table.Value().dictWords.size(), 3u);

    const auto* run = table.Value().Find("RUN");
    ASSERT_NE(run, nullptr);
    // "verb" comes before "noun" in the file, so a map sorted by key would fail here.
    EXPECT_EQ(KeysOf(*run), (std::vector<std::string>{"verb", "noun"}));
    EXPECT_EQ(*run->Find("verb"), (std::vector<std::string>{"move fast", "operate"}));

    // A word listed without headings is found and empty, whereas a word that is not listed gives
    // null. Callers can tell the two apart and must check for null before use.
    const auto* zap = table.Value().Find("ZAP");
    ASSERT_NE(zap, nullptr);
    EXPECT_TRUE(zap->empty());
    EXPECT_EQ(table.Value().Find("CAT"), nullptr);
}

TEST_F(ContentReaderTest, ConfigurerReadsNumbersAndLeavesMissingMembersAtZero) {
    // Mixes a fraction, whole numbers read into floating-point members, and a member that the
    // record does not have. The last one must not make the load fail.
    WriteFile("Json/Configurer", R"({"nMaxMapNum": 4, "nOutputCoolingTime": 90.5, "nGiftExiTime": 48,
                                     "nDailyCondition": 12, "nTurntableAdCooolingTime": 300,
                                     "somethingElse": "ignored"})");
    auto cfg = ContentReader::LoadConfigurer("Json/Configurer");
    ASSERT_TRUE(cfg) << cfg.Error().Message();
    EXPECT_EQ(cfg.Value().nMaxMapNum, 4);
    EXPECT_DOUBLE_EQ(cfg.Value().nOutputCoolingTime, 90.5);
    EXPECT_DOUBLE_EQ(cfg.Value().nGiftExiTime, 48);
    EXPECT_EQ(cfg.Value().nDailyCondition, 12);
    EXPECT_DOUBLE_EQ(cfg.Value().nTurntableAdCooolingTime, 300);
    // This member is not in the file above, so it must come out as zero and not as an error.
    EXPECT_EQ(cfg.Value().nPigCondition, 0);
}

TEST_F(ContentReaderTest, CatalogueFilesDecodeIntoTheirRecords) {
    // The type numbers 0 and 2 must become the None and Gift product types. The price is text,
    // currency sign included, and may be empty.
    WriteFile("Json/Stores", R"([
        {"sid": "free_coins", "type": 0, "kind": 0, "sPrice": "", "name": "Free", "item": {"Money": 50}},
        {"sid": "novice_bundle", "type": 2, "kind": 100, "sPrice": "$1.99", "name": "Starter",
         "item": {"WordHint": 3, "Money": 1000, "BallHint": 2}}
    ])");
    WriteFile("Json/cfg_theme", R"([{"name": "Meadow", "complete": 0, "themeIndex": 1},
                                    {"name": "Ocean", "complete": 30, "themeIndex": 2}])");
    WriteFile("Json/map_info", R"({"chest": [5, 15, 30], "reap": [10]})");
    WriteFile("Json/SignIn", R"([{"id": 1, "name": "Day 1", "reward": "0|100"}])");
    WriteFile("Json/Turntable", R"([{"id": 3, "iconN": "hint", "reward": "1|2,0|20", "weight": 15}])");

    auto stores = ContentReader::LoadStores("Json/Stores");
    ASSERT_TRUE(stores) << stores.Error().Message();
    ASSERT_EQ(stores.Value().size(), 2u);
    const StoreData& bundle = stores.Value()[1];
    EXPECT_EQ(bundle.sid, "novice_bundle");
    EXPECT_EQ(bundle.type, ProductType::Gift);
    EXPECT_EQ(bundle.kind, 100);
    EXPECT_EQ(bundle.sPrice, "$1.99");
    // Goods are shown in file order.
    EXPECT_EQ(KeysOf(bundle.item), (std::vector<std::string>{"WordHint", "Money", "BallHint"}));
    EXPECT_EQ(*bundle.item.Find("Money"), 1000);
    // Zero is a valid type of its own here, not a sign that the member was missing.
    EXPECT_EQ(stores.Value()[0].type, ProductType::None);

    auto themes = ContentReader::LoadThemes("Json/cfg_theme");
    ASSERT_TRUE(themes) << themes.Error().Message();
    ASSERT_EQ(themes.Value().size(), 2u);
    EXPECT_EQ(themes.Value()[1].name, "Ocean");
    EXPECT_EQ(themes.Value()[1].complete, 30);
    EXPECT_EQ(themes.Value()[1].themeIndex, 2);

    auto info = ContentReader::LoadMapInfo("Json/map_info");
    ASSERT_TRUE(info) << info.Error().Message();
    EXPECT_EQ(info.Value().chest, (std::vector<int>{5, 15, 30}));
    EXPECT_EQ(info.Value().reap, (std::vector<int>{10}));

    auto days = ContentReader::LoadSignIn("Json/SignIn");
    ASSERT_TRUE(days) << days.Error().Message();
    ASSERT_EQ(days.Value().size(), 1u);
    EXPECT_EQ(days.Value()[0].id, 1);
    EXPECT_EQ(days.Value()[0].name, "Day 1");
    // The reward stays as the raw text from the file; loading does not split it into its parts.
    // The wheel's "1|2,0|20" below is kept the same way.
    EXPECT_EQ(days.Value()[0].reward, "0|100");

    auto wheel = ContentReader::LoadTurntable("Json/Turntable");
    ASSERT_TRUE(wheel) << wheel.Error().Message();
    ASSERT_EQ(wheel.Value().size(), 1u);
    EXPECT_EQ(wheel.Value()[0].id, 3);
    EXPECT_EQ(wheel.Value()[0].iconN, "hint");
    EXPECT_EQ(wheel.Value()[0].reward, "1|2,0|20");
    EXPECT_EQ(wheel.Value()[0].weight, 15);
}

TEST_F(ContentReaderTest, NotificationFilesDecodeDatesAndNullPictures) {
    // The first reminder has a null date and no "bg"; the second has both, but no "repeatTime".
    // Neither gap may stop the file from loading.
    WriteFile("Json/cfbt_notification", R"([
        {"id": 1, "isRepeat": true, "startTime": 20, "repeatTime": 24, "groupId": 1, "date": null},
        {"id": 2, "isRepeat": false, "startTime": 0, "groupId": 2, "date": "2026-04-01T18:30:00",
         "titleLang": "t", "messageLang": "m", "bg": "pic"}
    ])");
    WriteFile("Json/cfbt_notificationMessage", R"([
        {"id": 1, "groupId": 1, "titleLang": "n_t1", "titleLangIOS": "i_t1", "messageLang": "n_m1",
         "messageLangIOS": "i_m1", "bg": null},
        {"id": 2, "groupId": 2, "titleLang": "n_t2", "messageLang": "n_m2", "bg": "reminder_big"}
    ])");
    auto reminders = ContentReader::LoadNotifications("Json/cfbt_notification");
    ASSERT_TRUE(reminders) << reminders.Error().Message();
    ASSERT_EQ(reminders.Value().size(), 2u);
    const NotificationCfg& daily = reminders.Value()[0];
    EXPECT_TRUE(daily.isRepeat);
    EXPECT_EQ(daily.startTime, 20);
    EXPECT_EQ(daily.repeatTime, 24);
    // A null date means no date at all, which is why the second reminder's date is checked for a
    // value before it is dereferenced.
    EXPECT_FALSE(daily.date.has_value());
    // A reminder's picture is a plain string, so a missing one reads as empty. A message's picture
    // is optional instead, and there null stays apart from an empty string.
    EXPECT_EQ(daily.bg, "");
    const NotificationCfg& once = reminders.Value()[1];
    ASSERT_TRUE(once.date.has_value());
    // The date is written with a "T" between day and time, and this form must be accepted.
    EXPECT_EQ(*once.date, (engine::DateTime{2026, 4, 1, 18, 30, 0}));
    EXPECT_EQ(once.groupId, 2);
    EXPECT_EQ(once.bg, "pic");

    auto messages = ContentReader::LoadNotificationMessages("Json/cfbt_notificationMessage");
    ASSERT_TRUE(messages) << messages.Error().Message();
    ASSERT_EQ(messages.Value().size(), 2u);
    EXPECT_EQ(messages.Value()[0].titleLangIOS, "i_t1");
    EXPECT_FALSE(messages.Value()[0].bg.has_value());
    EXPECT_EQ(messages.Value()[1].bg, std::optional<std::string>("reminder_big"));
}

TEST_F(ContentReaderTest, NotesNameUnknownAndMissingMembers) {
    // In the second record "themeIndex" is misspelt as "themIndex", so one mistake gives two
    // notes: one member missing and one unknown. Its "complete" is merely in another place, which
    // must not be noted.
    WriteFile("Json/cfg_theme", R"([{"name": "Meadow", "complete": 0, "themeIndex": 1},
                                    {"name": "Ocean", "themIndex": 2, "complete": 3}])");
    // Notes are collected only because a list is passed in; the other tests call the loaders
    // without one. They do not turn the result into an error.
    ContentReader::Notes notes;
    auto themes = ContentReader::LoadThemes("Json/cfg_theme", &notes);
    ASSERT_TRUE(themes) << themes.Error().Message();
    // A misspelt member reads as the default: the game would show theme number 0.
    EXPECT_EQ(themes.Value()[1].themeIndex, 0);
    std::vector<std::string> messages;
    for (const auto& note : notes) messages.push_back(note.Message());
    // The whole list is compared, so the order counts, with the missing member before the unknown
    // one, and the correct first record must add nothing. The "/1" is the index of the second
    // record.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            R"(Json/cfg_theme: /1: missing member "themeIndex" (read as its default))",
                            R"(Json/cfg_theme: /1: unknown member "themIndex" (the game ignores it))"}));
}

// One file that must be refused, with the error expected for it. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenFile {
    std::string name;
    std::string file;  // resource to write; empty writes nothing
    std::string text;
    ContentError::Kind kind;
    std::string message;  // the full message, or its start for the library's parse errors
};

// Lets googletest print a failing case by its name; without it the parameter would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BrokenFile& c) {
    return out << c.name;
}

// WithParamInterface adds the parameter without a second test base class, since the fixture
// already brings one.
class BrokenFileTest : public ContentFixture, public ::testing::WithParamInterface<BrokenFile> {};

// Decodes `file` with the loader start-up uses for it.
ContentError LoadError(const std::string& file) {
    // Generic because the loaders return results of different types. A load that succeeds gives a
    // default error, so the caller has something to compare in both cases.
    auto pick = [](auto result) { return result ? ContentError{} : result.Error(); };
    if (file == "Json/EnglishTranslation") return pick(ContentReader::LoadTranslation(file));
    if (file == "Json/Stores") return pick(ContentReader::LoadStores(file));
    if (file == "Json/Configurer") return pick(ContentReader::LoadConfigurer(file));
    if (file == "Json/cfbt_notification") return pick(ContentReader::LoadNotifications(file));
    // Names not listed above go to the level loader, so a case for a further kind of file needs
    // its own line here, or it would be decoded as levels.
    return pick(ContentReader::LoadLevels(file));
}

TEST_P(BrokenFileTest, ReportsFileAndPath) {
    const BrokenFile& c = GetParam();
    // An empty resource name leaves the folder without the file, which is how the missing-file
    // case arises. An empty text with a name is different: it writes a file of zero bytes, which
    // is then invalid JSON.
    if (!c.file.empty()) WriteFile(c.file, c.text);
    // Something must still be asked for when nothing was written, and the expected message names
    // this same resource.
    const std::string file = c.file.empty() ? "Json/cfg_level" : c.file;
    ContentError error = LoadError(file);
    EXPECT_EQ(error.eKind, c.kind);
    // The error must carry the name as it was passed to the loader, without folder or extension.
    EXPECT_EQ(error.sFile, file);
    EXPECT_TRUE(error.Message().starts_with(c.message)) << error.Message();
    // The end of a parse error is the JSON library's own wording, so those cases compare just the
    // start; other kinds must match to the last character.
    if (c.kind != ContentError::Kind::InvalidJson) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// Opens an array with one good level and a trailing comma, so the record a case adds is the second
// and its path starts with "/1". The case must close the array itself, unless it is meant to be
// cut short.
const std::string kLevelHead = R"([{"words": ["CAT"], "details": {"CAT": [{"cr": "CAT", "size": 100}]}}, )";

// Paths in the messages follow JSON Pointer: indexes count from 0, so "/1/details/DOG/1/size" is
// the second ball of DOG in the second level, and in keys "~" becomes "~0" and "/" becomes "~1",
// which turns "A/B~" into "A~1B~0". In the trailing-text case the object ends at column 17 and a
// space follows, so the stray "x" is reported at column 19. The size 3000000000 is a whole number
// but exceeds 2147483647, the largest 32-bit int, so it is refused and not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFileTest,
    ::testing::Values(
        BrokenFile{"MissingFile", "", "", ContentError::Kind::MissingFile, "Json/cfg_level: file not found"},
        BrokenFile{"EmptyFile", "Json/cfg_level", "", ContentError::Kind::InvalidJson,
                   "Json/cfg_level: invalid JSON: parse error at line 1, column 1"},
        BrokenFile{"Truncated", "Json/cfg_level", kLevelHead + R"({"words": ["DOG"], "deta)",
                   ContentError::Kind::InvalidJson, "Json/cfg_level: invalid JSON: parse error at line 1"},
        BrokenFile{"TrailingText", "Json/Configurer", R"({"nMaxMapNum": 2} x)",
                   ContentError::Kind::InvalidJson,
                   "Json/Configurer: invalid JSON: parse error at line 1, column 19"},
        BrokenFile{"TopLevelObject", "Json/cfg_level", R"({"words": []})", ContentError::Kind::BadContent,
                   "Json/cfg_level: expected an array, got an object"},
        BrokenFile{"TopLevelArrayForObjectFile", "Json/Configurer", "[]", ContentError::Kind::BadContent,
                   "Json/Configurer: expected an object, got an array"},
        BrokenFile{"SizeIsText", "Json/cfg_level",
                   kLevelHead + R"({"words": ["DOG"], "details": {"DOG": [{"cr": "D", "size": 90},
                                   {"cr": "OG", "size": "90"}]}}])",
                   ContentError::Kind::BadContent,
                   "Json/cfg_level: /1/details/DOG/1/size: expected an integer, got a string"},
        BrokenFile{"SizeIsFractional", "Json/cfg_level",
                   kLevelHead + R"({"words": ["DOG"], "details": {"DOG": [{"cr": "DOG", "size": 90.5}]}}])",
                   ContentError::Kind::BadContent,
                   "Json/cfg_level: /1/details/DOG/0/size: expected an integer, got the number 90.5"},
        BrokenFile{
            "SizeOutOfRange", "Json/cfg_level",
            kLevelHead + R"({"words": ["DOG"], "details": {"DOG": [{"cr": "DOG", "size": 3000000000}]}}])",
            ContentError::Kind::BadContent,
            "Json/cfg_level: /1/details/DOG/0/size: the integer 3000000000 is out of range"},
        BrokenFile{"WordIsNumber", "Json/cfg_level", kLevelHead + R"({"words": ["DOG", 7], "details": {}}])",
                   ContentError::Kind::BadContent,
                   "Json/cfg_level: /1/words/1: expected a string, got an integer"},
        BrokenFile{"MissingDetails", "Json/cfg_level", kLevelHead + R"({"title": "x", "words": ["DOG"]}])",
                   ContentError::Kind::BadContent,
                   R"(Json/cfg_level: /1: missing required member "details")"},
        BrokenFile{"MissingBallText", "Json/cfg_level",
                   kLevelHead + R"({"words": ["DOG"], "details": {"DOG": [{"size": 90}]}}])",
                   ContentError::Kind::BadContent,
                   R"(Json/cfg_level: /1/details/DOG/0: missing required member "cr")"},
        BrokenFile{"KeyNeedsEscaping", "Json/cfg_level",
                   R"([{"words": ["A/B~"], "details": {"A/B~": {"cr": "A"}}}])",
                   ContentError::Kind::BadContent,
                   "Json/cfg_level: /0/details/A~1B~0: expected an array, got an object"},
        BrokenFile{
            "UnknownProductType", "Json/Stores", R"([{"sid": "a", "type": 3}, {"sid": "b", "type": 9}])",
            ContentError::Kind::BadContent,
            "Json/Stores: /1/type: 9 is not a product type (0 None, 1 FreeAd, 2 Gift, 3 Ordinary, 4 Pig)"},
        BrokenFile{
            "BadDate", "Json/cfbt_notification", R"([{"id": 1, "date": "next week"}])",
            ContentError::Kind::BadContent,
            R"(Json/cfbt_notification: /0/date: "next week" is not a date-time (YYYY-MM-DD HH:MM:SS))"},
        BrokenFile{"RepeatIsNumber", "Json/cfbt_notification", R"([{"id": 1, "isRepeat": 1}])",
                   ContentError::Kind::BadContent,
                   "Json/cfbt_notification: /0/isRepeat: expected a boolean, got an integer"},
        BrokenFile{"TranslationDefinitionNotList", "Json/EnglishTranslation",
                   R"({"CAT": {"noun": ["a small animal"]}, "DOG": {"noun": "a pet"}})",
                   ContentError::Kind::BadContent,
                   "Json/EnglishTranslation: /DOG/noun: expected an array of definitions, got a string"},
        BrokenFile{"TranslationDefinitionNotText", "Json/EnglishTranslation",
                   R"({"CAT": {"noun": ["a small animal", null]}})", ContentError::Kind::BadContent,
                   "Json/EnglishTranslation: /CAT/noun/1: expected a string, got null"},
        BrokenFile{"TranslationWordNotObject", "Json/EnglishTranslation", R"({"CAT": ["a small animal"]})",
                   ContentError::Kind::BadContent,
                   "Json/EnglishTranslation: /CAT: expected an object of headings, got an array"},
        BrokenFile{"TranslationTopLevelArray", "Json/EnglishTranslation", R"([])",
                   ContentError::Kind::BadContent,
                   "Json/EnglishTranslation: expected an object of words, got an array"},
        BrokenFile{"TranslationWordTwice", "Json/EnglishTranslation", R"({"CAT": {}, "CAT": {}})",
                   ContentError::Kind::BadContent,
                   R"(Json/EnglishTranslation: /CAT: the word "CAT" is given twice)"},
        BrokenFile{"TranslationTruncated", "Json/EnglishTranslation", R"({"CAT": {"noun": ["a sm)",
                   ContentError::Kind::InvalidJson,
                   "Json/EnglishTranslation: invalid JSON: parse error at line 1"},
        BrokenFile{"TranslationEmpty", "Json/EnglishTranslation", "", ContentError::Kind::InvalidJson,
                   "Json/EnglishTranslation: invalid JSON: parse error at line 1, column 1"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
