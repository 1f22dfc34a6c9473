/*
 * Runs the sandbox ad network by itself and checks when a rewarded video is ready, which
 * notifications follow and what a tap reaches while it plays. Listen turns the network's events
 * into words in heard, and StartAndLoad brings the network to a loaded video and then empties that
 * list. A test shows the video or changes the chosen outcome, lets time pass with Advance and
 * compares the words.
 */
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/SandboxAdNetwork.h"
#include "tests/support/GameTest.h"

namespace {

using Outcome = SandboxAdNetwork::RewardedOutcome;

// The network alone, with every rewarded notification written down in arrival order.
class SandboxAdNetworkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Listen();
    }
    // The test's listeners on the network.
    void Listen() {
        heard.clear();
        // The listeners go onto the current network, so Listen has to run again after
        // RestartProcess.
        auto& r = Net().Rewarded;
        r.OnAdLoadedEvent.AddListener([this](const std::string&) { heard.push_back("loaded"); });
        r.OnAdLoadFailedEvent.AddListener([this](const std::string&, int) { heard.push_back("loadFailed"); });
        r.OnAdDisplayFailedEvent.AddListener(
            [this](const std::string&, int) { heard.push_back("displayFailed"); });
        r.OnAdDisplayedEvent.AddListener([this](const std::string&) { heard.push_back("displayed"); });
        r.OnAdHiddenEvent.AddListener([this](const std::string&) { heard.push_back("hidden"); });
        r.OnAdReceivedRewardEvent.AddListener([this](const std::string&) { heard.push_back("reward"); });
    }
    static SandboxAdNetwork& Net() { return SandboxAdNetwork::Instance(); }
    void StartAndLoad(SandboxAdNetwork::Options options) {
        Net().SetOptions(options);
        Net().InitializeSdk();
        // The extra 0.05 seconds carries the clock past the latency, so the start has been
        // answered before a video is asked for.
        Advance(options.initLatency + 0.05);
        Net().LoadRewardedAd("unit");
        Advance(options.loadLatency + 0.05);
        ASSERT_TRUE(Net().IsRewardedAdReady("unit"));
        // Drops the words heard while loading, so a test compares just what its own actions
        // caused.
        heard.clear();
    }
    std::vector<std::string> heard;
};

TEST_F(SandboxAdNetworkTest, NotificationsComeInTheNetworksOrderAndNeverInsideTheCall) {
    struct Case {
        const char* name;
        Outcome outcome;
        bool rewardAfterHidden;
        std::vector<std::string> order;
    } cases[] = {
        {"watched", Outcome::Watch, false, {"displayed", "reward", "hidden"}},
        {"watched, late reward", Outcome::Watch, true, {"displayed", "hidden", "reward"}},
        {"closed early", Outcome::Close, false, {"displayed", "hidden"}},
        {"cannot display", Outcome::FailToDisplay, false, {"displayFailed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh network for each case.
        RestartProcess();
        Listen();
        SandboxAdNetwork::Options options;
        options.rewardAfterHidden = c.rewardAfterHidden;
        StartAndLoad(options);
        Net().SetNextRewarded(c.outcome);
        Net().ShowRewardedAd("unit", "AdChest");
        // Even the display failure has to wait, or a caller could be called back before
        // ShowRewardedAd has returned to it.
        EXPECT_TRUE(heard.empty());
        // A shown video is used up: nothing is ready until the game loads the next one.
        EXPECT_FALSE(Net().IsRewardedAdReady("unit"));
        // Half a second beyond the video's length leaves room for the last notification, also when
        // the reward trails the closing.
        Advance(options.rewardedSeconds + 0.5);
        EXPECT_EQ(heard, c.order);
        EXPECT_FALSE(Net().IsShowing());
    }
}

TEST_F(SandboxAdNetworkTest, TheAdvertCoversScreensOpenedAfterItAndTakesTheirTaps) {
    StartAndLoad({});
    Net().ShowRewardedAd("unit", "AdChest");
    engine::Node* layer = Net().ShowingLayer();
    ASSERT_NE(layer, nullptr);
    // A screen switch while the advert is up puts a new scene root after it.
    engine::Node* screen = engine::Runtime::Instance().Root()->AddChild("Screen");
    // Anchors at opposite corners with no size difference stretch the screen over the whole root,
    // and the image gives a raycast something to hit. Without them the tap check below would pass
    // with nothing competing for the tap.
    screen->SetAnchors({0, 0}, {1, 1});
    screen->SetSizeDelta({0, 0});
    screen->AddComponent<engine::Image>();
    AdvanceFrames(1);
    engine::Node* root = engine::Runtime::Instance().Root();
    // The last child covers its siblings, so within one frame the layer must have moved past the
    // screen that was added after it.
    EXPECT_EQ(root->Child(root->ChildCount() - 1), layer);
    // What a tap in the middle of the screen would reach.
    engine::Graphic* graphic =
        engine::EventSystem::Instance().Raycast(screen->TransformPoint(screen->LocalRect().Center()));
    engine::Node* hit = graphic ? graphic->GetNode() : nullptr;
    ASSERT_NE(hit, nullptr);
    // The tap may land on the layer itself or on something inside it; either way it does not reach
    // the screen.
    EXPECT_TRUE(hit == layer || hit->IsChildOf(layer)) << hit->Path();
}

TEST_F(SandboxAdNetworkTest, ChosenNoFillDropsTheLoadedVideoAndFailsLoadsUntilChangedAgain) {
    StartAndLoad({});
    Net().SetNextRewarded(Outcome::NoFill);
    // The loaded video is gone as soon as the outcome is chosen, before any time has passed.
    EXPECT_FALSE(Net().IsRewardedAdReady("unit"));
    Advance(0.05);
    EXPECT_EQ(heard, std::vector<std::string>{"loadFailed"});
    Net().LoadRewardedAd("unit");
    Advance(1.1);
    // A load asked for while the choice stands fails too, adding a second word to the first.
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed", "loadFailed"}));
    Net().SetNextRewarded(Outcome::Watch);
    Net().LoadRewardedAd("unit");
    Advance(1.1);
    // Just the last word is compared, as the two failures are still in the list.
    EXPECT_EQ(heard.back(), "loaded");
    EXPECT_TRUE(Net().IsRewardedAdReady("unit"));
}

}  // namespace
