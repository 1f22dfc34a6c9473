/*
 * Simulates launches of the game on one save file per test. LaunchAt rebuilds the context, reopens
 * the file, freezes the clock and runs the InitBaseData steps in order, then reports the
 * first-login and first-day flags with the names of the events sent. Tests put values into the
 * save before a launch and read Global and StorageMgr after it, so what carries over from one
 * launch to the next is the file.
 */
#include <algorithm>
#include <filesystem>

#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"

namespace {

// One launch of the game against the shipped content, at `now`, on the same save.
class StartupTest : public GameTest {
protected:
    // Plain copies taken at the end of a launch, so a later launch cannot change them.
    struct Launch {
        bool firstLogin;
        bool firstDay;
        std::vector<std::string> events;
    };
    // A new process on the save file the previous launches left.
    Launch LaunchAt(const engine::DateTime& now) {
        // The restart brings in an in-memory store and the fake start time, so the save file and
        // the frozen moment have to be set after it and before anything is loaded.
        RestartProcess();
        engine::PlayerPrefs::OpenFile(savePath_);
        engine::Clock::SetFrozen(now);
        // Drops the events recorded so far, so the list read below holds just those of this
        // launch.
        EventSink::TakeRecent();
        EXPECT_TRUE(InitBaseData::LoadContent())
            << (InitBaseData::LoadError() ? InitBaseData::LoadError()->Message() : "");
        InitBaseData::RestoreSavedState();
        InitBaseData::ComputeFirstDay();
        Launch launch{Global::bFirstLogin(), Global::bFirstDay(), {}};
        for (auto& e : EventSink::TakeRecent()) launch.events.push_back(e.name);
        return launch;
    }
    static int Count(const std::vector<std::string>& v, const std::string& name) {
        return static_cast<int>(std::count(v.begin(), v.end(), name));
    }
    void SetUp() override {
        GameTest::SetUp();
        // The test's name makes the file name, so the tests of this suite do not share a save. A
        // file left by an aborted run is removed before it is opened.
        savePath_ = std::filesystem::path(::testing::TempDir()) /
                    (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        std::filesystem::remove(savePath_);
        engine::PlayerPrefs::OpenFile(savePath_);
    }
    void TearDown() override {
        // The context ends first, so the file is removed once the game state that used it is gone.
        GameTest::TearDown();
        std::filesystem::remove(savePath_);
    }
    const engine::DateTime first{2026, 3, 14, 9, 30, 0};
    std::filesystem::path savePath_;
};

// The launches build on one save, so the order of the cases matters, and the hours count from the
// first launch, not from the previous one. At 25 hours the first day, 24 hours long, is over and
// the last daily event is 25 hours old, so it is sent again; at 26 hours it is one hour old.
TEST_F(StartupTest, FirstLaunchThenTwentyThreeAndTwentyFiveHoursLater) {
    struct Case {
        const char* name;
        int hoursAfterFirst;
        bool firstLogin;
        bool firstDay;
        int dailyFirstEvents;
    } cases[] = {
        {"first launch", 0, true, true, 1},
        {"23 hours later", 23, false, true, 0},
        {"25 hours later", 25, false, false, 1},
        {"26 hours later", 26, false, false, 0},  // at most once in any 24 hours
    };
    for (auto& c : cases) {
        Launch launch = LaunchAt(first.AddSeconds(c.hoursAfterFirst * 3600));
        EXPECT_EQ(launch.firstLogin, c.firstLogin) << c.name;
        EXPECT_EQ(launch.firstDay, c.firstDay) << c.name;
        EXPECT_EQ(Count(launch.events, "LoginDaily_Firstday"), c.dailyFirstEvents) << c.name;
        EXPECT_EQ(Count(launch.events, "LoginDaily_Times"), 1) << c.name;
        EXPECT_EQ(Count(launch.events, "Start_Login"), 1) << c.name;
        EXPECT_FALSE(StorageMgr::GetBool("bFirstLogin", true)) << c.name;
        // The first launch fixes the end of the first day, 15 March 2026 at 9:30, and later
        // launches must leave it as it is.
        EXPECT_EQ(StorageMgr::GetString("FirstdayOneSec", ""), first.AddDays(1).ToString()) << c.name;
    }
}

TEST_F(StartupTest, ContentAndSavedProgressAreLoadedIntoGlobal) {
    // These go into the save file that SetUp opened, so they outlive the restart inside LaunchAt.
    StorageMgr::SetInt(Storage::MaxLevel, 12);
    StorageMgr::SetInt(Storage::MaxMapId, 2);
    StorageMgr::SetString(Storage::UnlockFunc, R"(["HintBall"])");
    LaunchAt(first);
    EXPECT_GE(Global::ltLevels().size(), 300u);
    // All three pools loaded.
    for (auto& pool : Global::ltChallengeLevels()) {
        ASSERT_TRUE(pool.has_value());
        EXPECT_GE(pool->size(), 100u);
    }
    EXPECT_GE(Global::ltThemes().size(), 6u);
    EXPECT_NE(Global::dictEnglishTranslation().Find(Global::ltLevels()[0].words[0]), nullptr);
    EXPECT_EQ(Global::nMaxLevel(), 12);
    EXPECT_EQ(Global::nMaxMapId(), 2);
    EXPECT_TRUE(Global::IsUnlockFunc("HintBall"));
    EXPECT_FALSE(Global::IsUnlockFunc("Refresh"));
}

TEST_F(StartupTest, DamagedSavedValuesFallBackToTheirDefaultsWithAWarning) {
    // Each value is broken in its own way: an object cut short, a text that is no date, and an
    // array never closed.
    StorageMgr::SetString(Storage::ChallengePrefs, "{\"day\": \"three\"");
    StorageMgr::SetString("FirstdayOneSec", "soon");
    StorageMgr::SetString(Storage::UnlockFunc, "[1, 2");
    Launch launch = LaunchAt(first);
    EXPECT_EQ(Global::ltChallengePrefs().day, 0);
    EXPECT_TRUE(Global::ltUnlockFunc().empty());
    EXPECT_TRUE(launch.firstDay) << "an unreadable first-day end starts the first day afresh";
    EXPECT_TRUE(LogContains("ChallengePrefs"));
    EXPECT_TRUE(LogContains("FirstdayOneSec"));
}

TEST_F(StartupTest, UnlockFuncSavesOnlyWhatIsNew) {
    Global::UnlockFunc("Refresh");
    EXPECT_EQ(StorageMgr::GetString(Storage::UnlockFunc, ""), R"(["Refresh"])");
    // The marker replaces the saved list while the one in memory still holds Refresh, so a second
    // unlock that saved anything would overwrite the marker.
    StorageMgr::SetString(Storage::UnlockFunc, "marker");
    Global::UnlockFunc("Refresh");
    EXPECT_EQ(StorageMgr::GetString(Storage::UnlockFunc, ""), "marker") << "an unlocked name writes nothing";
}

TEST_F(StartupTest, LevelDataResetsItsCountersAndChallengeWordsShuffleInPlace) {
    LaunchAt(first);
    Global::nCurLevel() = 4;
    Global::ltLevels()[4].nLetterTipsUseCount = 3;
    Global::InitLevelData();
    ASSERT_EQ(Global::pCurLevel(), &Global::ltLevels()[4]);
    EXPECT_EQ(Global::pCurLevel()->nLetterTipsUseCount, 0);
    // Indexes start at 0, so size() is the first one past the end.
    Global::nCurLevel() = static_cast<int>(Global::ltLevels().size());
    Global::InitLevelData();
    EXPECT_EQ(Global::pCurLevel(), nullptr) << "past the last level there is no current level";

    Global::nChallengeDifficulty() = 2;
    Global::nCurLevel() = 0;
    // A copy taken before the shuffle, which reorders the words of the shared record itself.
    auto words = (*Global::ltChallengeLevels()[2])[0].words;
    Global::InitChallengeLeveData();
    auto once = Global::pCurLevel()->words;
    // Checks for the same words in any order, as a shuffle may also leave the order unchanged.
    EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), words.begin(), words.end()));
    Global::InitChallengeLeveData();
    EXPECT_EQ(Global::pCurLevel(), &(*Global::ltChallengeLevels()[2])[0])
        << "the shared record is shuffled again";
}

}  // namespace
