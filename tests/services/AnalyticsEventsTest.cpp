/*
 * Pins down the names, parameters and timers of the events sent to analytics. Tests call the
 * static senders of AnalyticsEvents and then take what was recorded with Events, which also
 * empties the list. The first test walks a table of senders with the JSON they must produce. The
 * other two let the clock run between a start and a later event and read the duration that the
 * later one carries.
 */
#include <functional>
#include <string>

#include "services/AnalyticsEvents.h"
#include "tests/services/ServicesFixture.h"

namespace {

using E = AnalyticsEvents;

class AnalyticsEventsTest : public ServicesFixture {};

TEST_F(AnalyticsEventsTest, EveryEventHasItsNameAndParameters) {
    // Levels, dates and difficulties are passed counting from 0 and reported counting from 1:
    // ChallengeLevelStart(6, 2, 11, false) gives Date 7, Hard 3 and Level_ID 12. Hint counts,
    // MaxLevel and DailyLevel go out as given, so PigBankOpen(14, true) keeps its 14.
    struct Case {
        std::function<void()> send;
        const char* name;
        // Some flags turn into words here: the second argument of LevelStart gives New or
        // Continue, and the first of DailyReward gives Ads or Free. The wheel reward builds a key
        // from the prize, so "Gold" with 50 becomes "LuckyGold":50.
        const char* params;
    } cases[] = {
        {[] { E::StartLogin(true, false); }, "Start_Login",
         R"({"LogType":"app","FirstBegin":true,"IsNew":false})"},
        {[] { E::StartBeginGame(true); }, "Start_Begin_Game", R"({"IsNew":true})"},
        {[] { E::LevelClick(4, false, true); }, "Level_Click",
         R"({"Level_ID":5,"FirstBegin":false,"IsNew":true})"},
        {[] { E::LevelStart(4, true, true); }, "Level_Start",
         R"({"Level_ID":5,"LevelType":"New","IsNew":true})"},
        {[] { E::LevelStart(0, false, false); }, "Level_Start",
         R"({"Level_ID":1,"LevelType":"Continue","IsNew":false})"},
        {[] { E::LevelVictory(9, 2, 1, 3, false); }, "Level_Victory",
         R"({"Level_ID":10,"LetterTips":2,"BollTips":1,"RewordWord":3,"IsNew":false})"},
        {[] { E::LevelQuit(2, true); }, "Level_Quit", R"({"Level_ID":3,"IsNew":true})"},
        {[] { E::ChallengeLevelStart(6, 2, 11, false); }, "ChallengeLevel_Start",
         R"({"Date":7,"Hard":3,"Level_ID":12,"LevelType":"New","IsNew":false})"},
        {[] { E::ChallengeLevelVictory(0, 0, 0, 4, 2, true); }, "ChallengeLevel_Victory",
         R"({"Date":1,"Hard":1,"Level_ID":1,"BollTips":4,"RewordWord":2,"IsNew":true})"},
        {[] { E::ChallengeLevelQuit(13, 1, 29, false); }, "ChallengeLevel_Quit",
         R"({"Date":14,"Hard":2,"Level_ID":30,"IsNew":false})"},
        {[] { E::TipsLetter(7, true); }, "Tips_Letter", R"({"Level_ID":8,"IsNew":true})"},
        {[] { E::TipsBoll(7, false); }, "Tips_Boll", R"({"Level_ID":8,"IsNew":false})"},
        {[] { E::Ads(AdsStage::Click, "WordHint", true); }, "Ads_Click",
         R"({"AdsType":"WordHint","IsNew":true})"},
        {[] { E::Ads(AdsStage::Suc, "Turntable", false); }, "Ads_Suc",
         R"({"AdsType":"Turntable","IsNew":false})"},
        {[] { E::Ads(AdsStage::Return, "SignIn", false); }, "Ads_Return",
         R"({"AdsType":"SignIn","IsNew":false})"},
        {[] { E::ShopingOpen(E::StoreOpenType::Icon, true); }, "Shoping_Open",
         R"({"OpenType":"Icon","IsNew":true})"},
        {[] { E::ShopingOpen(E::StoreOpenType::NoGold, false); }, "Shoping_Open",
         R"({"OpenType":"NoGold","IsNew":false})"},
        {[] { E::ShopingCommodityClick("gold_1", true); }, "Shoping_Commodity_Click",
         R"({"Commodity_ID":"gold_1","IsNew":true})"},
        {[] { E::ShopingCommodityBuy("novice_bundle", false); }, "Shoping_Commodity_Buy",
         R"({"Commodity_ID":"novice_bundle","IsNew":false})"},
        {[] { E::ShopingCommodityReward("gold_2", "T-1001", true); }, "Shoping_Commodity_Reward",
         R"({"Commodity_ID":"gold_2","Dill_ID":"T-1001","IsNew":true})"},
        {[] { E::PigBankOpen(14, true); }, "Pig_Bank_Open", R"({"MaxLevel":14,"IsNew":true})"},
        {[] { E::PigBankClick(14, false); }, "Pig_Bank_Click", R"({"MaxLevel":14,"IsNew":false})"},
        {[] { E::PigBankBuy(0, false); }, "Pig_Bank_Buy", R"({"MaxLevel":0,"IsNew":false})"},
        {[] { E::PigBankReward(3, true); }, "Pig_Bank_Reward", R"({"MaxLevel":3,"IsNew":true})"},
        {[] { E::LuckyWheelClick(E::LuckyType::Ads); }, "LuckyWheel_Click",
         R"({"LuckyType":"Ads","LuckyNum":1})"},
        {[] { E::LuckyWheelClick(E::LuckyType::Free); }, "LuckyWheel_Click",
         R"({"LuckyType":"Free","LuckyNum":1})"},
        {[] { E::LuckyWheelReward(E::LuckyType::Free, "Gold", 50); }, "LuckyWheel_Reward",
         R"({"LuckyType":"Free","LuckyGold":50,"LuckyNum":1})"},
        {[] { E::LuckyWheelReward(E::LuckyType::Ads, "BallHint", 2); }, "LuckyWheel_Reward",
         R"({"LuckyType":"Ads","LuckyBallHint":2,"LuckyNum":1})"},
        {[] { E::DailyReward(true, 3); }, "Daily_Reward", R"({"DailyType":"Ads","DailyLevel":3})"},
        {[] { E::DailyReward(false, 0); }, "Daily_Reward", R"({"DailyType":"Free","DailyLevel":0})"},
    };
    for (auto& c : cases) {
        // LevelStart leaves victory and quit timers running, and LevelVictory comes right after it
        // in the table, so without the restart its event would carry a duration and fail the last
        // check.
        RestartProcess();  // no timer left running by an earlier case
        c.send();
        auto events = Events();
        // Stops the test on a wrong count, because the lines below index the first event.
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].sink, "analytics");
        EXPECT_EQ(events[0].name, c.name);
        // Both sides are compared without regard to key order, so the order written in the table
        // is not part of the check.
        EXPECT_EQ(Unordered(events[0].params), nlohmann::json::parse(c.params)) << c.name;
        EXPECT_FALSE(events[0].duration) << c.name << ": no timer was started";
    }
}

TEST_F(AnalyticsEventsTest, StartingALevelTimesItsVictoryAndItsQuit) {
    struct Case {
        // The start sets a timer for each of the two endings. Sending both endings after one start
        // shows that the timers run separately.
        std::function<void()> start, victory, quit;
        const char* victoryName;
        const char* quitName;
    } cases[] = {
        {[] { E::LevelStart(0, true, true); }, [] { E::LevelVictory(0, 0, 0, 0, true); },
         [] { E::LevelQuit(0, true); }, "Level_Victory", "Level_Quit"},
        {[] { E::ChallengeLevelStart(0, 0, 0, true); }, [] { E::ChallengeLevelVictory(0, 0, 0, 0, 0, true); },
         [] { E::ChallengeLevelQuit(0, 0, 0, true); }, "ChallengeLevel_Victory", "ChallengeLevel_Quit"},
    };
    for (auto& c : cases) {
        c.start();
        // Victory comes 3 seconds after the start and quit 2 seconds after that, so they carry 3
        // and 5: the victory neither stops nor restarts the quit timer.
        Advance(3);
        c.victory();
        Advance(2);
        c.quit();
        // Taken once per case, so the second case again finds three events. No restart is needed,
        // as its timers have other names and those of the first case have ended.
        auto events = Events();
        ASSERT_EQ(events.size(), 3u) << c.victoryName;
        EXPECT_FALSE(events[0].duration) << "the start itself is not timed";
        ASSERT_EQ(events[1].name, c.victoryName);
        // A missing duration must stop the test before the optional is dereferenced below.
        ASSERT_TRUE(events[1].duration);
        EXPECT_NEAR(*events[1].duration, 3.0, 0.02);
        ASSERT_EQ(events[2].name, c.quitName);
        ASSERT_TRUE(events[2].duration);
        EXPECT_NEAR(*events[2].duration, 5.0, 0.02);
    }
}

TEST_F(AnalyticsEventsTest, BeginGameIsTimedFromStartUp) {
    // Starting the timer is a call of its own, apart from sending the event; the 1.5 seconds
    // between the two become the duration.
    E::StartBeginGameTimer();
    Advance(1.5);
    E::StartBeginGame(true);
    auto events = Events();
    // One event, not two: starting the timer records nothing.
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(events[0].duration);
    EXPECT_NEAR(*events[0].duration, 1.5, 0.02);
}

}  // namespace
