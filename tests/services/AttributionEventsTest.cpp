/*
 * Checks the names and parameters of the events sent to attribution. A single table drives the
 * senders of AttributionEvents; after each call Events takes what was recorded and empties the
 * list, so a case sees its own event alone.
 */
#include <functional>

#include "services/AttributionEvents.h"
#include "tests/services/ServicesFixture.h"

namespace {

using A = AttributionEvents;

class AttributionEventsTest : public ServicesFixture {};

TEST_F(AttributionEventsTest, EveryEventCarriesItsLevelIndexOrNothing) {
    struct Case {
        std::function<void()> send;
        // For adverts the name is put together from the place and the stage: "WordHint" with Click
        // gives WordHint_Click.
        const char* name;
        // Levels go out as text and counting from 0, unlike in analytics, which adds 1:
        // LevelStart(4) gives "4" here and Level_ID 5 there.
        const char* value;
    } cases[] = {
        {A::LoginDailyFirstday, "LoginDaily_Firstday", ""},
        {A::LoginDailyTimes, "LoginDaily_Times", ""},
        {A::GameStartFirstdayPlay, "GameStart_Firstday_Play", ""},
        {[] { A::LevelStart(4); }, "LevelStart", "4"},  // the fifth level, 0-based
        {[] { A::LevelGameComplete(0); }, "LevelGame_Complete", "0"},
        {[] { A::LevelFinFirstdayLevel(2); }, "LevelFin_Firstday_Level", "2"},
        {[] { A::LevelCompleteContinue(11); }, "LevelComplete_Continue", "11"},
        {[] { A::LevelCompleteBack(299); }, "LevelComplete_Back", "299"},
        {[] { A::LevelHintsUse(6); }, "LevelHints_Use", "6"},
        {A::PropsLetterUseTimes, "PropsLetterUse_Times", ""},
        {[] { A::LevelBallUse(6); }, "LevelBall_Use", "6"},
        {A::PropsBalluseTimes, "PropsBalluse_Times", ""},
        {A::PropsRefreshUseTimes, "PropsRefreshUse_Times", ""},
        {[] { A::AdPlace("WordHint", AdsStage::Click); }, "WordHint_Click", ""},
        {[] { A::AdPlace("Turntable", AdsStage::Suc); }, "Turntable_Suc", ""},
        {[] { A::AdPlace("SignIn", AdsStage::Return); }, "SignIn_Return", ""},
        {A::AdRewardADTimes, "AdRewardAD_times", ""},
        {A::AdRewardAdNofill, "AdRewardAd_Nofill", ""},
    };
    for (auto& c : cases) {
        c.send();
        auto events = Events();
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].sink, "attribution");
        EXPECT_EQ(events[0].name, c.name);
        // The single parameter has the event's own name as its key, so LevelStart(4) is sent as
        // {"LevelStart": "4"}.
        EXPECT_EQ(events[0].params, (nlohmann::ordered_json{{c.name, c.value}})) << c.name;
    }
}

}  // namespace
