/*
 * Checks the static attribution service together with the scene object that carries it. Init
 * supplies the key and the application id, the object is given one frame on its node, and the
 * service is expected to start whichever of the two comes last. Events are read back from a local
 * sink through Events(), so they can be checked whether or not the service started. The service's
 * state is static and outlives a screen, so the cases in a loop are kept apart by RestartProcess.
 */
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "services/SDKAttribution.h"
#include "tests/services/ServicesFixture.h"

namespace {

class SDKAttributionTest : public ServicesFixture {
protected:
    static constexpr const char* kKey = "Ab3dE5fG7hJ9kL1mN3pQ5r";  // 22 letters and digits

    // A screen holding the attribution object on a node of its own, as a template does.
    static SDKAttribution* OpenScreenWithAttribution(const char* screen) {
        engine::Node* root = engine::Runtime::Instance().Root()->AddChild(screen);
        return root->AddChild("SDKAttribution")->AddComponent<SDKAttribution>();
    }
};

TEST_F(SDKAttributionTest, RichEventCarriesOneParameterNamedLikeTheEvent) {
    SDKAttribution::TrackRichEvent("LevelStart", "4");
    SDKAttribution::TrackRichEvent("LoginDaily_Times", "");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].sink, "attribution");
    EXPECT_EQ(events[0].name, "LevelStart");
    EXPECT_EQ(events[0].params.dump(), R"({"LevelStart":"4"})");
    EXPECT_EQ(events[1].params.dump(), R"({"LoginDaily_Times":""})") << "the previous parameter is gone";
    // keyValuePairs is shared between calls, so one entry after two events shows that
    // LoginDaily_Times replaced LevelStart instead of joining it.
    EXPECT_EQ(SDKAttribution::keyValuePairs.size(), 1u);
}

TEST_F(SDKAttributionTest, FirstObjectSurvivesScreenSwitchesAndLaterOnesRemoveThemselves) {
    SDKAttribution::Init(kKey, "com.example.letterfall");
    SDKAttribution* first = OpenScreenWithAttribution("LoadingScene");
    AdvanceFrames(1);
    EXPECT_EQ(SDKAttribution::instance.Get(), first);
    EXPECT_EQ(first->GetNode()->Parent(), engine::Runtime::Instance().Root()) << "moved out of its screen";

    engine::Node::Destroy(engine::Runtime::Instance().FindNode("LoadingScene"));
    SDKAttribution* second = OpenScreenWithAttribution("MapScene");
    // The node is fetched before the frame because the second component is expected to be gone
    // afterwards.
    engine::Node* secondNode = second->GetNode();
    AdvanceFrames(1);
    EXPECT_EQ(secondNode->GetComponent<SDKAttribution>(), nullptr);
    ASSERT_TRUE(SDKAttribution::instance);
    EXPECT_EQ(SDKAttribution::instance.Get(), first);
    EXPECT_TRUE(SDKAttribution::IsStarted());
    int starts = 0;
    // Each matching line adds 1, so a second start by the MapScene object would give 2.
    for (auto& line : LogLines()) starts += line.find("service started") != std::string::npos;
    EXPECT_EQ(starts, 1);
}

TEST_F(SDKAttributionTest, ServiceStartsOnlyWithUsableSettingsWhicheverComesFirst) {
    // The malformed keys fail in one way each: the fourth case has 21 characters, the fifth has 22
    // but one is a hyphen.
    struct Case {
        const char* key;
        const char* appId;
        bool initFirst;
        bool started;
        const char* log;
    } cases[] = {
        {kKey, "com.example.letterfall", true, true, "service started for com.example.letterfall"},
        {kKey, "com.example.letterfall", false, true, "service started for com.example.letterfall"},
        {"", "com.example.letterfall", true, false, "no attribution developer key"},
        {"Ab3dE5fG7hJ9kL1mN3pQ5", "com.example.letterfall", true, false, "not 22 letters and digits"},
        {"Ab3dE5fG7hJ9kL1mN3pQ-r", "com.example.letterfall", false, false, "not 22 letters and digits"},
        {kKey, "", true, false, "no application id"},
    };
    for (auto& c : cases) {
        RestartProcess();
        ClearLog();
        if (c.initFirst) SDKAttribution::Init(c.key, c.appId);
        OpenScreenWithAttribution("Boot");
        AdvanceFrames(1);
        // The object has already had its frame without settings here, and no frame follows, so
        // Init itself has to bring about the start or the refusal.
        if (!c.initFirst) SDKAttribution::Init(c.key, c.appId);
        EXPECT_EQ(SDKAttribution::IsStarted(), c.started) << c.key << " / " << c.appId;
        ASSERT_EQ(LogLines().size(), 1u) << "one line: " << c.log;
        EXPECT_TRUE(LogContains(c.log)) << LogLines()[0];
        if (*c.key) {
            // Even the first eight characters, Ab3dE5fG for these keys, may not appear. The guard
            // is needed because searching for an empty string matches any line.
            EXPECT_EQ(LogLines()[0].find(std::string(c.key).substr(0, 8)), std::string::npos)
                << "no key in logs";
        }
        SDKAttribution::TrackRichEvent("LoginDaily_Times", "");
        EXPECT_EQ(Events().size(), 1u) << "recorded locally either way";
    }
}

}  // namespace
