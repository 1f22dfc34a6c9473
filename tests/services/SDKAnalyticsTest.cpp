/*
 * Checks how analytics events are built, sent and recorded locally. A chain names an event with
 * TrackDict, collects typed values with Add and records it with Send; the static forms do it in
 * one step. The chain's name and parameters are static, shared by all users of the builder, so one
 * chain should be sent before the next begins.
 */
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "services/SDKAnalytics.h"
#include "tests/services/ServicesFixture.h"

namespace {

class SDKAnalyticsTest : public ServicesFixture {};

// The dumps compare key order too: LogType comes before FirstBegin, so parameters keep the order
// they were added in rather than being sorted.
TEST_F(SDKAnalyticsTest, ChainedEventCarriesTypedParameters) {
    SDKAnalytics::I()
        .TrackDict("Start_Login")
        .Add("LogType", "app")
        .Add("FirstBegin", false)
        .Add("IsNew", true)
        .Send();
    SDKAnalytics::I().TrackDict("Level_Victory").Add("Level_ID", 12).Add("Name", std::string("CAT")).Send();
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].sink, "analytics");
    EXPECT_EQ(events[0].name, "Start_Login");
    // A text literal must stay a text, not turn into the boolean true.
    EXPECT_EQ(events[0].params.dump(), R"({"LogType":"app","FirstBegin":false,"IsNew":true})");
    EXPECT_EQ(events[1].params.dump(), R"({"Level_ID":12,"Name":"CAT"})");
}

TEST_F(SDKAnalyticsTest, EachNewEventStartsWithNoParameters) {
    SDKAnalytics::I().TrackDict("Tips_Letter").Add("Level_ID", 3).Add("IsNew", true).Send();
    SDKAnalytics::I().TrackDict("Level_Start").Add("Level_ID", 5).Send();
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].params.dump(), R"({"Level_ID":5})");
    // Send leaves the name and parameters in place; it is the next TrackDict that starts them
    // afresh.
    EXPECT_EQ(SDKAnalytics::_keySend, "Level_Start");
    EXPECT_EQ(SDKAnalytics::_keyValuePairs.Value().dump(), R"({"Level_ID":5})");
}

TEST_F(SDKAnalyticsTest, StaticSendsLeaveTheBuilderAlone) {
    auto& builder = SDKAnalytics::I().TrackDict("Daily_Reward").Add("DailyType", "Ads");
    SDKAnalytics::TrackDict("Pig_Bank_Open", {{"MaxLevel", 7}, {"IsNew", false}});
    SDKAnalytics::Track("Start_Begin_Game");
    // Finishes the chain begun before the two static sends. It is recorded last, since events are
    // listed by when they are sent, not begun.
    builder.Add("DailyLevel", 3).Send();
    auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "Pig_Bank_Open");
    EXPECT_EQ(events[0].params.dump(), R"({"MaxLevel":7,"IsNew":false})");
    EXPECT_EQ(events[1].params.dump(), "{}");
    EXPECT_EQ(events[2].name, "Daily_Reward");
    EXPECT_EQ(events[2].params.dump(), R"({"DailyType":"Ads","DailyLevel":3})");
}

TEST_F(SDKAnalyticsTest, TimeEventAddsTheElapsedSecondsToTheNextSend) {
    SDKAnalytics::TimeEvent("Level_Quit");
    Advance(4);
    SDKAnalytics::I().TrackDict("Level_Quit").Add("Level_ID", 1).Send();
    SDKAnalytics::Track("Level_Quit");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(events[0].duration);
    EXPECT_NEAR(*events[0].duration, 4.0, 0.02);
    // The first send used up the timer, so the same event sent again carries no duration.
    EXPECT_FALSE(events[1].duration);
}

TEST_F(SDKAnalyticsTest, MisusedBuilderIsReported) {
    SDKAnalytics::I().Send();
    EXPECT_TRUE(LogContains("Send without an event"));
    EXPECT_TRUE(Events().empty());
    SDKAnalytics::I().TrackDict("Tips_Boll").Add("Level_ID", 2);
    // The abandoned event is noticed only here, when another begins. It is reported but not
    // recorded, which leaves one event.
    SDKAnalytics::I().TrackDict("Tips_Letter").Send();
    EXPECT_TRUE(LogContains("\"Tips_Boll\" was begun and never sent"));
    ASSERT_EQ(Events().size(), 1u);
}

TEST_F(SDKAnalyticsTest, InstanceIsTheComponentWhileItLives) {
    // With no component in the scene, I() still returns a usable object, and the same one must
    // come back once the component is gone.
    SDKAnalytics& standIn = SDKAnalytics::I();
    engine::Node* node = engine::Runtime::Instance().Root()->AddChild("SDK");
    auto* component = node->AddComponent<SDKAnalytics>();
    EXPECT_EQ(&SDKAnalytics::I(), component);
    engine::Node::Destroy(node);
    // The destroy gets a frame to finish before the instance is asked for again.
    AdvanceFrames(1);
    EXPECT_EQ(&SDKAnalytics::I(), &standIn);
    SDKAnalytics::I().TrackDict("Level_Click").Send();
    EXPECT_EQ(Events().size(), 1u) << "events are never lost to the order objects are made in";
}

TEST_F(SDKAnalyticsTest, SettingsAreNeverLoggedAndTheirAbsenceIsOneLine) {
    SDKAnalytics::Init("3f2a9c7e5b1d4a6f8e0c2b4d6f8a0c2e", "https://analytics.invalid/track");
    EXPECT_TRUE(SDKAnalytics::IsConfigured());
    // Looks for only the first part of the id, so a shortened print of it would be caught too.
    for (auto& line : LogLines()) {
        EXPECT_EQ(line.find("3f2a9c7e5b1d"), std::string::npos) << line;
        EXPECT_EQ(line.find("analytics.invalid"), std::string::npos) << line;
    }
    // Lets the count below cover the second Init alone.
    ClearLog();
    SDKAnalytics::Init("", "");
    EXPECT_FALSE(SDKAnalytics::IsConfigured());
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(LogContains("no analytics application id"));
    SDKAnalytics::Track("Start_Login");
    EXPECT_EQ(Events().size(), 1u) << "recorded locally all the same";
}

}  // namespace
