/*
 * Checks the save format of StorageMgr: which form each kind of value takes in PlayerPrefs, and
 * what the getters return when a value is present, absent or undecodable. Two tables drive the
 * larger tests, with lambdas that write a value and then check the read. The fixture gives each
 * test its own in-memory store and collects logged warnings and errors, so a test can also require
 * silence or a message naming the key. Tests that need a clean store between rows call
 * PlayerPrefs::Use(nullptr).
 */
#include "foundation/StorageMgr.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "foundation/Storage.h"

namespace {

using engine::DateTime;
using engine::Log;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

// The shape of the daily-challenge record as the challenge screen saves it.
struct ChallengeData {
    std::vector<std::vector<int>> level;
    std::vector<int> status;
    int day = 0;
    std::string time;
    int reward = 0;
    bool operator==(const ChallengeData&) const = default;
};
// Members missing from the JSON take the values of a default-constructed record, so "{}" decodes
// to ChallengeData{}. A member of the wrong type still fails.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChallengeData, level, status, day, time, reward)

using ThemeMap = std::map<std::string, bool>;
using Texts = std::vector<std::string>;

class StorageMgrTest : public ::testing::Test {
protected:
    // The save store lives in the engine's context: a fresh one per test.
    engine::EngineContext context_{engine::EngineContext::Storage::InMemory};

    void SetUp() override {
        Log::SetEcho(false);
        // Keeps everything above Info. The sink captures this, so it must be removed before the
        // fixture is destroyed, which TearDown does.
        sink_ = Log::AddSink([this](Log::Level level, std::string_view message) {
            if (level != Log::Level::Info) problems_.push_back(std::string(message));
        });
    }
    void TearDown() override { Log::RemoveSink(sink_); }

    // Warnings and errors logged so far that mention `part`.
    int ProblemsMentioning(std::string_view part) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once however often it contains the text.
        for (const auto& line : problems_) n += line.find(part) != std::string::npos;
        return n;
    }
    // Empty when nothing was logged, so it serves both as a check for silence and as the detail of
    // a failure message.
    std::string Problems() const {
        std::string all;
        for (const auto& line : problems_) all += line + "\n";
        return all;
    }

    std::vector<std::string> problems_;

private:
    int sink_ = 0;
};

// One value form of the save format: how the game writes it, what the store then holds, and
// the check that the game reads back what it wrote.
struct FormCase {
    const char* form;
    std::string key;
    std::function<void()> write;
    // The alternative held decides which PlayerPrefs getter ExpectStored uses: int for numbers and
    // flags, text for all the rest.
    std::variant<int, std::string> stored;
    std::function<void()> expectReadBack;
};

// The lambdas run after this function has returned, so those that use its locals capture them by
// value; a reference would dangle.
std::vector<FormCase> FormCases() {
    const DateTime evening{2024, 12, 31, 23, 59, 59};
    const DateTime leapDay = DateTime::FromDate(2024, 2, 29);
    const Texts functions{"HintBall", "Refresh"};
    // The keys sort as text, so the saved order is 1, 10, 3 and not the order of the numbers.
    const ThemeMap themes{{"1", true}, {"3", false}, {"10", true}};
    const ChallengeData challenge{{{1, 2}, {3}}, {0, 1}, 3, "2024-05-01 08:00:00", 2};
    // Many rows read with a default unlike the stored value: Prop_Money holds 0 against a default
    // of 300, so a getter that took 0 for absent would fail. Flags are stored as 1 or 0, and a
    // date alone is stored with midnight as its time.
    return {
        {"int", Storage::MaxLevel, [] { StorageMgr::SetInt(Storage::MaxLevel, 37); }, 37,
         [] { EXPECT_EQ(StorageMgr::GetInt(Storage::MaxLevel, 0), 37); }},
        {"int zero over a non-zero default", "Prop_Money", [] { StorageMgr::SetInt("Prop_Money", 0); }, 0,
         [] { EXPECT_EQ(StorageMgr::GetInt("Prop_Money", 300), 0); }},
        {"bool true", Storage::GiftReceived, [] { StorageMgr::SetBool(Storage::GiftReceived, true); }, 1,
         [] { EXPECT_TRUE(StorageMgr::GetBool(Storage::GiftReceived, false)); }},
        {"bool false over a true default", "IsMusicOn", [] { StorageMgr::SetBool("IsMusicOn", false); }, 0,
         [] { EXPECT_FALSE(StorageMgr::GetBool("IsMusicOn", true)); }},
        {"presence flag", Storage::LvFunction + "_12_1",
         [] { StorageMgr::SetBool(Storage::LvFunction + "_12_1", true); }, 1,
         [] { EXPECT_TRUE(StorageMgr::IsHave(Storage::LvFunction + "_12_1")); }},
        {"text", "Name", [] { StorageMgr::SetString("Name", "Zoë ✓"); }, std::string("Zoë ✓"),
         [] { EXPECT_EQ(StorageMgr::GetString("Name", ""), "Zoë ✓"); }},
        {"empty text over a default", "FirstdayOneSec", [] { StorageMgr::SetString("FirstdayOneSec", ""); },
         std::string(), [] { EXPECT_EQ(StorageMgr::GetString("FirstdayOneSec", "unset"), ""); }},
        {"date-time", "LoginDaily_FirstdaySec",
         [=] { StorageMgr::SetDateTime("LoginDaily_FirstdaySec", evening); },
         std::string("2024-12-31 23:59:59"),
         [=] { EXPECT_EQ(StorageMgr::GetDateTime("LoginDaily_FirstdaySec", DateTime{}), evening); }},
        {"date alone", "SignIn_Time", [=] { StorageMgr::SetDateTime("SignIn_Time", leapDay); },
         std::string("2024-02-29 00:00:00"),
         [=] { EXPECT_EQ(StorageMgr::GetDateTime("SignIn_Time", DateTime{}), leapDay); }},
        {"JSON list of texts", Storage::UnlockFunc,
         [=] { StorageMgr::SetObject(Storage::UnlockFunc, functions); },
         std::string(R"(["HintBall","Refresh"])"),
         [=] { EXPECT_EQ(StorageMgr::GetObject<Texts>(Storage::UnlockFunc, "[]"), functions); }},
        {"empty JSON list", "WordStorage12", [] { StorageMgr::SetObject("WordStorage12", Texts{}); },
         std::string("[]"),
         [] { EXPECT_EQ(StorageMgr::GetObject<Texts>("WordStorage12", R"(["x"])"), Texts{}); }},
        {"JSON map text to bool", Storage::UnlockTheme,
         [=] { StorageMgr::SetObject(Storage::UnlockTheme, themes); },
         std::string(R"({"1":true,"10":true,"3":false})"),
         [=] { EXPECT_EQ(StorageMgr::GetObject<ThemeMap>(Storage::UnlockTheme, R"({"1":true})"), themes); }},
        // nlohmann::json keeps object members sorted by name.
        {"JSON record", Storage::ChallengePrefs,
         [=] { StorageMgr::SetObject(Storage::ChallengePrefs, challenge); },
         std::string(
             R"({"day":3,"level":[[1,2],[3]],"reward":2,"status":[0,1],"time":"2024-05-01 08:00:00"})"),
         [=] { EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), challenge); }},
    };
}

// Reads PlayerPrefs directly, because a setter and getter that shared the same mistake would still
// agree with each other.
void ExpectStored(const FormCase& c) {
    if (auto* i = std::get_if<int>(&c.stored)) {
        // The fallback is a number that no row stores, so an absent key or a text value cannot
        // pass.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), *i);
    } else {
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "<absent or not text>"), std::get<std::string>(c.stored));
    }
}

TEST_F(StorageMgrTest, EveryValueFormIsStoredInItsSaveFormAndReadsBackAfterARestart) {
    std::string pattern = (fs::temp_directory_path() / "storagemgr-test-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string itself, so the pattern must be
    // writable and afterwards holds the folder's name. On failure the path stays empty and the
    // assertion stops the test before any file is opened.
    const fs::path folder = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    ASSERT_FALSE(folder.empty());
    const fs::path save = folder / "save.db";

    const auto cases = FormCases();
    PlayerPrefs::OpenFile(save);
    // All rows are written before the first is read, so each needs its own key; with a shared one
    // only the last value would remain.
    for (const auto& c : cases) c.write();
    PlayerPrefs::OpenFile(save);  // as the next start of the game would
    // Confirms that the reads below come from the file and not from some other store.
    ASSERT_EQ(PlayerPrefs::Current().FilePath(), save);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " under " + c.key);
        EXPECT_TRUE(StorageMgr::IsHave(c.key));
        ExpectStored(c);
        c.expectReadBack();
    }
    EXPECT_EQ(Problems(), "");
    // Moves away from the file before its folder is deleted.
    PlayerPrefs::Use(nullptr);  // a fresh, empty store
    fs::remove_all(folder);
}

TEST_F(StorageMgrTest, OnlyTheIntegerOneReadsAsTrue) {
    struct Case {
        const char* name;
        std::function<void()> store;  // what is under the key beforehand
        bool defaultValue;
        bool expected;
    };
    // In the rows that store an integer, the default is the opposite of the expected result, so
    // the answer must come from the stored value. That is how 2 and -1 are shown to read as false
    // and not as the default true.
    const std::vector<Case> cases = {
        {"absent, default true", [] {}, true, true},
        {"absent, default false", [] {}, false, false},
        {"1", [] { StorageMgr::SetInt("Flag", 1); }, false, true},
        {"0", [] { StorageMgr::SetInt("Flag", 0); }, true, false},
        {"2", [] { StorageMgr::SetInt("Flag", 2); }, true, false},
        {"-1", [] { StorageMgr::SetInt("Flag", -1); }, true, false},
        {"the text 1", [] { StorageMgr::SetString("Flag", "1"); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Use(nullptr);  // a fresh, empty store
        c.store();
        EXPECT_EQ(StorageMgr::GetBool("Flag", c.defaultValue), c.expected);
    }
}

TEST_F(StorageMgrTest, AFreshInstallReadsTheDefaultsAndReadingWritesNothing) {
    // The default for an object is JSON text, decoded in the same way as a stored value.
    EXPECT_EQ(StorageMgr::GetObject<ThemeMap>(Storage::UnlockTheme, R"({"1":true})"),
              (ThemeMap{{"1", true}}));
    EXPECT_EQ(StorageMgr::GetObject<Texts>(Storage::UnlockFunc, "[]"), Texts{});
    EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), ChallengeData{});
    EXPECT_EQ(StorageMgr::GetInt("Prop_Money", 300), 300);
    EXPECT_EQ(StorageMgr::GetInt(Storage::MaxLevel, 0), 0);
    EXPECT_EQ(StorageMgr::GetInt(Storage::MaxMapId, 1), 1);
    EXPECT_TRUE(StorageMgr::GetBool("IsMusicOn", true));
    EXPECT_TRUE(StorageMgr::GetBool("IsSoundOn", true));
    EXPECT_EQ(StorageMgr::GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(StorageMgr::GetString("FirstdayOneSec", ""), "");
    const DateTime now{2025, 3, 4, 5, 6, 7};
    EXPECT_EQ(StorageMgr::GetDateTime(Storage::OutputTime, now), now);

    // Goes through the keys read above once all the getters have run. A getter that saved its
    // default would be caught here, because IsHave looks at presence alone. The literals are
    // wrapped in std::string so that the list has a single element type.
    for (const std::string& key :
         {Storage::UnlockTheme, Storage::UnlockFunc, Storage::ChallengePrefs, std::string("Prop_Money"),
          Storage::MaxLevel, Storage::MaxMapId, std::string("IsMusicOn"), std::string("IsSoundOn"),
          std::string("Volume"), std::string("FirstdayOneSec"), Storage::OutputTime})
        EXPECT_FALSE(StorageMgr::IsHave(key)) << key << " was written by a getter";
    EXPECT_EQ(Problems(), "");
}

TEST_F(StorageMgrTest, IsHaveCountsPresenceNotValue) {
    const std::string level = Storage::LvFunction + "_3_1";
    // Zero, false and empty text are the values that a check based on the value would mistake for
    // absence.
    StorageMgr::SetInt("MapFunctionEnter_Pig", 0);
    StorageMgr::SetBool(level, false);
    StorageMgr::SetString("Empty", "");
    EXPECT_TRUE(StorageMgr::IsHave("MapFunctionEnter_Pig"));
    EXPECT_TRUE(StorageMgr::IsHave(level));
    EXPECT_TRUE(StorageMgr::IsHave("Empty"));
    EXPECT_FALSE(StorageMgr::IsHave("MapFunctionEnter_Store"));
    // Differs from the stored key only in its last digit, so the whole key has to match.
    EXPECT_FALSE(StorageMgr::IsHave(Storage::LvFunction + "_3_2"));
}

TEST_F(StorageMgrTest, DateTimesRoundTripToTheSecond) {
    // Chosen at the edges: midnight and one second after it on a leap day, the last second of a
    // year, the first second beyond a signed 32-bit Unix time, and the first and last years of
    // four digits.
    const std::vector<DateTime> moments = {
        {2024, 2, 29, 0, 0, 0},  {2024, 2, 29, 0, 0, 1}, {1999, 12, 31, 23, 59, 59},
        {2038, 1, 19, 3, 14, 8}, {1, 1, 1, 0, 0, 0},     {9999, 12, 31, 23, 59, 59},
    };
    for (size_t i = 0; i < moments.size(); ++i)
        StorageMgr::SetDateTime("Time" + std::to_string(i), moments[i]);
    for (size_t i = 0; i < moments.size(); ++i) {
        DateTime back = StorageMgr::GetDateTime("Time" + std::to_string(i), DateTime{});
        EXPECT_EQ(back.ToSeconds(), moments[i].ToSeconds())
            << moments[i].ToString() << " read as " << back.ToString();
    }
    // A failed read returns DateTime{}, which would go unnoticed for a moment equal to it; the
    // warning would still show up here.
    EXPECT_EQ(Problems(), "");
}

// A stored value the game did not write (or a broken default) reads as the default, with a
// warning naming the key, and is left as it is.
TEST_F(StorageMgrTest, UndecodableValuesFallBackToTheDefaultWithAWarning) {
    const DateTime fallback{2025, 1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::string key;
        std::function<void()> store;
        std::function<void()> expectRead;
    };
    // The fallback has two steps: an undecodable stored value gives way to the decoded default,
    // and if that is broken as well the result is an empty object. WordStorage4 takes both steps,
    // from "[1," to "[2," to an empty list.
    const std::vector<Case> cases = {
        {"bad JSON", Storage::ChallengePrefs,
         [] { StorageMgr::SetString(Storage::ChallengePrefs, "{\"day\":"); },
         [] {
             // The default text sets only the day, so the result has day 4 and the other members
             // keep their initial values.
             EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, R"({"day":4})"),
                       (ChallengeData{{}, {}, 4, "", 0}));
         }},
        {"record field of the wrong type", Storage::ChallengePrefs,
         [] { StorageMgr::SetString(Storage::ChallengePrefs, R"({"level":"x","day":2})"); },
         [] {
             // One bad member discards the whole record: the valid day of 2 is lost too, and the
             // result has day 0.
             EXPECT_EQ(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), ChallengeData{});
         }},
        {"map where a list belongs", Storage::UnlockFunc,
         [] { StorageMgr::SetString(Storage::UnlockFunc, R"({"HintBall":true})"); },
         [] {
             EXPECT_EQ(StorageMgr::GetObject<Texts>(Storage::UnlockFunc, R"(["Refresh"])"), Texts{"Refresh"});
         }},
        {"map value of the wrong type", Storage::UnlockTheme,
         [] { StorageMgr::SetString(Storage::UnlockTheme, R"({"1":"yes"})"); },
         [] {
             // The text "yes" is not converted to a bool, and the map falls back as a whole.
             EXPECT_EQ(StorageMgr::GetObject<ThemeMap>(Storage::UnlockTheme, R"({"1":true})"),
                       (ThemeMap{{"1", true}}));
         }},
        {"bad default, key absent", "WordStorage3", [] {},
         [] { EXPECT_EQ(StorageMgr::GetObject<Texts>("WordStorage3", "not json"), Texts{}); }},
        {"bad stored value and bad default", "WordStorage4",
         [] { StorageMgr::SetString("WordStorage4", "[1,"); },
         [] { EXPECT_EQ(StorageMgr::GetObject<Texts>("WordStorage4", "[2,"), Texts{}); }},
        {"not a date-time", Storage::OutputTime,
         [] { StorageMgr::SetString(Storage::OutputTime, "yesterday"); },
         [=] { EXPECT_EQ(StorageMgr::GetDateTime(Storage::OutputTime, fallback), fallback); }},
        {"date-time out of range", Storage::GiftExiTime,
         [] { StorageMgr::SetString(Storage::GiftExiTime, "2024-13-01 00:00:00"); },
         [=] { EXPECT_EQ(StorageMgr::GetDateTime(Storage::GiftExiTime, fallback), fallback); }},
        {"date-time stored as a number", "Turntable_AdTime",
         [] { StorageMgr::SetInt("Turntable_AdTime", 5); },
         [=] { EXPECT_EQ(StorageMgr::GetDateTime("Turntable_AdTime", fallback), fallback); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Use(nullptr);  // a fresh, empty store
        // Messages from the row before would otherwise satisfy the warning check below.
        problems_.clear();
        c.store();
        // Taken before the read, so the later comparison shows whether the getter changed
        // anything. The row that stores nothing must still have no key afterwards.
        const bool had = StorageMgr::IsHave(c.key);
        // For the absent key and the one holding a number this is the marker text, before and
        // after alike.
        const std::string before = PlayerPrefs::GetString(c.key, "<not text>");
        c.expectRead();
        // At least one, since a bad stored value and a bad default may each be reported. The
        // quotes around the key keep a longer key that contains it from counting.
        EXPECT_GE(ProblemsMentioning("\"" + c.key + "\""), 1) << Problems();
        EXPECT_EQ(StorageMgr::IsHave(c.key), had);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "<not text>"), before);
    }
}

TEST_F(StorageMgrTest, AnObjectThatCannotBeEncodedIsReportedAndNotSaved) {
    StorageMgr::SetObject(Storage::UnlockFunc, Texts{"HintBall"});
    // The bytes FF and FE cannot occur in UTF-8, and nlohmann::json by default throws when asked
    // to write such text.
    StorageMgr::SetObject(Storage::UnlockFunc, Texts{"HintBall", "\xff\xfe"});  // not UTF-8
    EXPECT_EQ(ProblemsMentioning("\"" + Storage::UnlockFunc + "\""), 1) << Problems();
    // The earlier list is still there in full, so encoding has to succeed before the stored value
    // is replaced.
    EXPECT_EQ(StorageMgr::GetString(Storage::UnlockFunc), R"(["HintBall"])");
}

}  // namespace
