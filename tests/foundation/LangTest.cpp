/*
 * Checks the language state and its lookups: texts by id from the JSON table, texts written inline
 * in a string, and pictures from the language folders. The table is loaded once, either by an
 * explicit LoadTable, which hands its error to the caller, or by the first Get, which logs it. The
 * lookups share one current language, and a table text that falls back to English changes it, so
 * the order of calls matters. The tests driven by case tables restart the game context before each
 * case to begin with no language and no table.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "foundation/Lang.h"
#include "tests/foundation/LangFixture.h"

namespace {

using L = SystemLanguage;

class LangTest : public LangFixture {};

TEST_F(LangTest, GetFallsBackToEnglishAndNamesMissingIds) {
    // Id 2 has no French text, so asking for it in French returns "Close" and leaves English
    // chosen. An id that is not in the table returns a marker text and leaves the language as it
    // was, even when none was chosen.
    struct Case {
        const char* label;
        L before;  // Unknown: no language chosen
        int id;
        const char* text;
        L after;
    } cases[] = {
        {"first text chooses English", L::Unknown, 1, "Play", L::English},
        {"current language's text", L::French, 1, "Jouer", L::French},
        {"entry without the current language switches to English", L::French, 2, "Close", L::English},
        {"id given as digit text", L::English, 2, "Close", L::English},
        {"missing id chooses nothing", L::Unknown, 99, "CFG NO ID:99", L::Unknown},
        {"missing negative id", L::French, -4, "CFG NO ID:-4", L::French},
    };
    WriteLangFile(kTwoLanguages);
    for (auto& c : cases) {
        RestartOnLangFiles();
        // Unknown stands for never calling SetL, which leaves the fresh state in place.
        if (c.before != L::Unknown) Lang::SetL(c.before);
        EXPECT_EQ(Lang::Get(c.id), c.text) << c.label;
        EXPECT_EQ(Lang::L(), c.after) << c.label;
        if (c.after != L::Unknown) {
            EXPECT_EQ(Lang::langString(), std::string(SystemLanguageName(c.after))) << c.label;
        }
    }
    // Id 99 is asked for in the fifth case and the sixth restarts the game, so this check relies
    // on the log outliving a restart.
    EXPECT_TRUE(LogContains("no entry 99"));
}

TEST_F(LangTest, EntryWithoutEnglishOrCurrentLanguageYieldsEmptyTextAndIsLogged) {
    WriteLangFile(R"([{"id": 5, "French": "Seulement"}])");
    // The entry exists, so the result is an empty text and not the "CFG NO ID" marker. The
    // language still settles on English.
    EXPECT_EQ(Lang::Get(5), "");
    EXPECT_EQ(Lang::L(), L::English);
    EXPECT_TRUE(LogContains("entry 5 of Json/cf_lang has no English text"));
}

TEST_F(LangTest, LanguageFileTakesIdsAsNumbersOrDigitsAndLaterDuplicatesWin) {
    // The ids 7 and "7" are the same key, and leading zeros do not count, so "0012" is entry 12.
    // Five entries thus give three keys: 7, 12 and 3.
    WriteLangFile(R"([
        {"id": "7", "English": "Seven"},
        {"id": 7, "English": "Seven again"},
        {"id": "0012", "English": "Twelve", "Spanish": "Doce"},
        {"id": 3, "English": "Three", "French": "Trois"},
        {"id": "3", "English": "Three only"}
    ])");
    std::string error;
    ASSERT_TRUE(Lang::LoadTable(&error)) << error;
    EXPECT_EQ(Lang::Get(7), "Seven again");
    EXPECT_EQ(Lang::Get(12), "Twelve");
    Lang::SetL(L::French);
    EXPECT_EQ(Lang::Get(3), "Three only") << "the duplicate replaces the whole entry, its French too";
    EXPECT_EQ(Lang::L(), L::English);
    EXPECT_EQ(Lang::cf_langDic().size(), 3u);
}

TEST_F(LangTest, TableIsReadOnceOnFirstText) {
    WriteLangFile(kTwoLanguages);
    EXPECT_EQ(Lang::Get(1), "Play");
    // The file now differs from the loaded table, so getting "Play" again proves that it was not
    // read a second time.
    WriteLangFile(R"([{"id": 1, "English": "Changed"}])");
    EXPECT_EQ(Lang::Get(1), "Play");
}

TEST_F(LangTest, MalformedLanguageFileIsReportedWithFileAndJsonPath) {
    // Paths in the messages count entries from 0, so /1 is the second one. Keys are escaped as in
    // a JSON Pointer: "~" becomes "~0" and "/" becomes "~1", which turns a/b~c into a~1b~0c. The
    // id 3000000000 is a whole number but is refused because it exceeds 2147483647, the largest
    // 32-bit int. A text id may hold digits only, so "-3" and the empty text are refused too.
    struct Case {
        std::optional<const char*> file;  // none: no file at all
        const char* error;                // the whole message, or its beginning when it ends in "..."
    } cases[] = {
        {std::nullopt, "Json/cf_lang: the file is missing"},
        {R"([{"id": 1, "English": "a"},)", "Json/cf_lang: not valid JSON (..."},
        {R"({"id": 1, "English": "a"})", "Json/cf_lang: expected an array of entries, found object"},
        {R"([{"id": 1, "English": "a"}, "Play"])", "Json/cf_lang: /1: expected an object, found string"},
        {R"([{"English": "a"}])", "Json/cf_lang: /0/id: missing"},
        {R"([{"id": "1a", "English": "a"}])",
         R"(Json/cf_lang: /0/id: expected a whole number or a text of digits, found "1a")"},
        {R"([{"id": "", "English": "a"}])",
         R"(Json/cf_lang: /0/id: expected a whole number or a text of digits, found "")"},
        {R"([{"id": 1.5}])", "Json/cf_lang: /0/id: expected a whole number or a text of digits, found 1.5"},
        {R"([{"id": "-3"}])",
         R"(Json/cf_lang: /0/id: expected a whole number or a text of digits, found "-3")"},
        {R"([{"id": 3000000000}])",
         "Json/cf_lang: /0/id: expected a whole number or a text of digits, found 3000000000"},
        {R"([{"id": "99999999999"}])",
         R"(Json/cf_lang: /0/id: expected a whole number or a text of digits, found "99999999999")"},
        {R"([{"id": 1, "English": "a"}, {"id": 2, "French": 3}])",
         "Json/cf_lang: /1/French: expected a text, found number"},
        {R"([{"id": 1, "a/b~c": null}])", "Json/cf_lang: /0/a~1b~0c: expected a text, found null"},
    };
    for (auto& c : cases) {
        RestartOnLangFiles();
        ClearLog();
        // The file of the previous case has to go first, or the case without a file would read it.
        std::filesystem::remove(Root() / "Json" / "cf_lang.json");
        if (c.file) WriteLangFile(*c.file);
        std::string error;
        EXPECT_FALSE(Lang::LoadTable(&error)) << c.error;
        std::string expected = c.error;
        // Only the beginning is compared here, because the rest of the message is the JSON
        // parser's own wording.
        if (expected.ends_with("...")) {
            expected.resize(expected.size() - 3);
            EXPECT_TRUE(error.starts_with(expected)) << error;
        } else {
            EXPECT_EQ(error, expected);
        }
        EXPECT_FALSE(LogContains(error)) << "the caller reports it, once: " << error;
        // Loading is all or nothing: in the case with a bad French value in its second entry, the
        // valid first entry is not kept either.
        EXPECT_TRUE(Lang::cf_langDic().empty()) << c.error;
        // Without start-up's check the first text reads the file: logged, and the game carries
        // on with the id texts rather than crash, without reading the file again.
        RestartOnLangFiles();
        EXPECT_EQ(Lang::Get(1), "CFG NO ID:1") << c.error;
        EXPECT_TRUE(LogContains(error)) << error;
        // The log is emptied between the two calls, so a second read of the file would show up as
        // a new message.
        ClearLog();
        EXPECT_EQ(Lang::Get(1), "CFG NO ID:1") << c.error;
        EXPECT_FALSE(LogContains(error)) << "read once: " << error;
    }
}

TEST_F(LangTest, ChineseIsOnlyChosenWhenAllowed) {
    // Simplified Chinese is stored as plain Chinese when allowed and replaced by English when not.
    // Traditional Chinese passes through either way and does not count as Chinese for
    // IsNowChinese.
    struct Case {
        bool allowed;
        L value;
        L chosen;
        bool nowChinese;
    } cases[] = {
        {false, L::ChineseSimplified, L::English, false},
        {false, L::Chinese, L::English, false},
        {false, L::ChineseTraditional, L::ChineseTraditional, false},
        {false, L::French, L::French, false},
        {true, L::ChineseSimplified, L::Chinese, true},
        {true, L::Chinese, L::Chinese, true},
        {true, L::ChineseTraditional, L::ChineseTraditional, false},
    };
    for (auto& c : cases) {
        RestartOnLangFiles();
        bool flag = c.allowed;
        // Lang keeps the address of the flag, not its value at this moment. The flag lives only
        // for this pass of the loop, so it is unbound again below before it goes out of scope.
        Lang::BindCanUseChinese(&flag);
        Lang::SetL(c.value);
        EXPECT_EQ(Lang::L(), c.chosen) << SystemLanguageName(c.value) << " allowed=" << c.allowed;
        EXPECT_EQ(Lang::langString(), std::string(SystemLanguageName(c.chosen)));
        EXPECT_EQ(Lang::IsNowChinese(), c.nowChinese) << SystemLanguageName(c.value);
        Lang::BindCanUseChinese(nullptr);
    }
    RestartOnLangFiles();
    Lang::SetL(L::ChineseSimplified);
    EXPECT_EQ(Lang::L(), L::English) << "unbound, Chinese is never chosen";
}

TEST_F(LangTest, InlineStringsPickTheCurrentLanguageThenEnglish) {
    // The string is split at "|" and each part at "=". The name must match in full and in case, so
    // neither "Frenchy" nor "english" counts, and a part without "=" is passed over. The first
    // match wins, and anything after a second "=" is dropped: "French=Bonjour=ignored" gives
    // "Bonjour". An empty value, as in "English=", is a real match and returns an empty text, not
    // the "no cfg" message.
    struct Case {
        L language;  // Unknown: none chosen
        const char* text;
        const char* expected;
    } cases[] = {
        {L::Unknown, "English=Good morning|French=Bonjour", "Good morning"},
        {L::French, "English=Good morning|French=Bonjour", "Bonjour"},
        {L::Spanish, "English=Good morning|French=Bonjour", "Good morning"},
        {L::French, "French=Bonjour=ignored|English=Hi", "Bonjour"},
        {L::French, "French=Premier|French=Second", "Premier"},
        {L::French, "Frenchy=Non|English=Hi", "Hi"},
        {L::French, "French|English=Hi", "Hi"},
        {L::English, "English=|French=Rien", ""},
        {L::English, "French=Bonjour", "GetStringLang: no cfg:French=Bonjour"},
        {L::Unknown, "French=Bonjour", "GetStringLang: no cfg:French=Bonjour"},
        {L::English, "", "GetStringLang: no cfg:"},
        {L::English, "english=lower case", "GetStringLang: no cfg:english=lower case"},
    };
    for (auto& c : cases) {
        RestartOnLangFiles();
        if (c.language != L::Unknown) Lang::SetL(c.language);
        ClearLog();
        EXPECT_EQ(Lang::GetStringLang(c.text), c.expected) << SystemLanguageName(c.language) << " " << c.text;
        std::string_view expected = c.expected;
        if (expected.starts_with("GetStringLang: no cfg:"))
            EXPECT_TRUE(LogContains(expected)) << c.text;
        else
            EXPECT_TRUE(LogLines().empty()) << c.text;
    }
}

TEST_F(LangTest, LanguagePicturesComeFromTheLanguageFolderThenEnglish) {
    WritePicture("English", "btn_play", 2);
    WritePicture("French", "btn_play", 3);
    WritePicture("English", "title", 4);
    // Without force, English returns no picture and logs nothing, because no lookup is made.
    // Otherwise the current language's folder comes first, and a miss there is logged even when
    // English then helps out: "title" in French gives the 4 pixel English file and a log line.
    struct Case {
        L language;  // Unknown: none chosen
        bool force;
        const char* name;
        int width;  // 0: none
        bool missLogged;
    } cases[] = {
        {L::English, false, "btn_play", 0, false},  // the template's own picture is the English one
        {L::English, true, "btn_play", 2, false},  {L::French, false, "btn_play", 3, false},
        {L::French, false, "title", 4, true},      {L::French, false, "nothing", 0, true},
        {L::Unknown, false, "btn_play", 2, true},  {L::English, true, "nothing", 0, true},
    };
    for (auto& c : cases) {
        RestartOnLangFiles();
        if (c.language != L::Unknown) Lang::SetL(c.language);
        ClearLog();
        auto sprite = Lang::GetLangImage<engine::Sprite>(c.name, c.force);
        // Both picture types must follow the same rules, so each case asks for both and expects
        // the same width.
        auto texture = Lang::GetLangImage<engine::Texture>(c.name, c.force);
        std::string label = std::string(SystemLanguageName(c.language)) + " " + c.name;
        EXPECT_EQ(sprite ? sprite->width : 0, c.width) << label;
        EXPECT_EQ(texture ? texture->Width() : 0, c.width) << label;
        EXPECT_EQ(LogContains(std::string("Lang GetLangImage is null,") + c.name), c.missLogged) << label;
        if (!c.missLogged) {
            EXPECT_TRUE(LogLines().empty()) << label << ": " << (LogLines().empty() ? "" : LogLines()[0]);
        }
    }
}

TEST_F(LangTest, ShippedLanguageFileLoadsWithEnglishInEveryEntry) {
    engine::Resources::SetRoot(LETTERFALL_RESOURCES_DIR);  // the game's own Resources folder
    // The skip must come before LoadTable, which reports a missing file as an error and would fail
    // the test.
    if (!engine::Resources::Locate(Lang::PATH, {".json"})) GTEST_SKIP() << "no language file shipped yet";
    std::string error;
    ASSERT_TRUE(Lang::LoadTable(&error)) << error;
    ASSERT_FALSE(Lang::cf_langDic().empty());
    bool otherLanguage = false;
    for (auto& [id, texts] : Lang::cf_langDic()) {
        // English is the last resort for a missing translation, so an entry without it could show
        // an empty text to the player.
        EXPECT_TRUE(texts.contains("English")) << "entry " << id;
        for (auto& [language, text] : texts) {
            // A misspelt language name would still load, since the table takes any key, but no
            // language would ever match it.
            EXPECT_TRUE(SystemLanguageFromName(language))
                << "entry " << id << " names no language: " << language;
            otherLanguage |= language != "English";
        }
    }
    EXPECT_TRUE(otherLanguage) << "the game ships at least one language besides English";
}

}  // namespace
