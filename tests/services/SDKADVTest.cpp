#include <algorithm>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "foundation/MsgBoxDialog.h"
#include "tests/services/AdvertisingFixture.h"

namespace {

using Outcome = SandboxAdNetwork::RewardedOutcome;
using Place = SDKADV::REWARD_PLACE;

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class RewardedVideoTest : public AdvertisingFixture {};

TEST_F(RewardedVideoTest, EachOutcomeOfTheNetworkIsOneResultWithItsEvents) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> results;
        int suc;
        int nofill;
    } cases[] = {
        {Outcome::Watch, {"succ"}, 1, 0},
        {Outcome::Close, {"close"}, 0, 0},
        {Outcome::FailToDisplay, {"fail"}, 0, 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results.front());
        results.clear();
        Events();
        ASSERT_TRUE(SDKADV::I().IsRewardReady());
        Network().SetNextRewarded(c.outcome);
        Request(Place::AdChest);
        // The video plays out (5 s) and the next one loads.
        Advance(7);
        EXPECT_EQ(results, c.results);
        auto names = EventNames();
        EXPECT_EQ(Count(names, "AdChest_Click"), 1);
        EXPECT_EQ(Count(names, "Ads_Click"), 1);
        EXPECT_EQ(Count(names, "AdRewardAD_times"), 1);
        EXPECT_EQ(Count(names, "AdChest_Suc"), c.suc);
        EXPECT_EQ(Count(names, "Ads_Suc"), c.suc);
        EXPECT_EQ(Count(names, "AdRewardAd_Nofill"), c.nofill);
        EXPECT_EQ(Count(names, "AdChest_Return"), 1);
        EXPECT_EQ(Count(names, "Ads_Return"), 1);
        EXPECT_FALSE(Network().IsShowing());
    }
}

TEST_F(RewardedVideoTest, ARewardReportedAfterTheCloseStillPaysAndNothingElseReachesTheRequest) {
    SandboxAdNetwork::Options options;
    options.rewardAfterHidden = true;
    SDKADV* ads = Start(options);
    Network().SetNextRewarded(Outcome::Watch);
    Request(Place::AdSignIn);
    Advance(5.5);
    // Hidden came first: the requester heard "close", then the late reward made it "succ".
    EXPECT_EQ(results, (std::vector<std::string>{"close", "succ"}));
    EXPECT_EQ(Global::tThowInterstitialTime(), engine::Clock::Now());
    EXPECT_FALSE(ads->bRewardClose);
    EXPECT_FALSE(ads->bRewardComplete);

    // A finished request hears nothing more, not even the failure of the next load.
    results.clear();
    Network().SetNextRewarded(Outcome::NoFill);
    Advance(3);
    EXPECT_TRUE(results.empty());
}

TEST_F(RewardedVideoTest, AClosedRequestIgnoresLaterLoadFailures) {
    Start();
    Network().SetNextRewarded(Outcome::Close);
    Request(Place::AdTurntable);
    Advance(2);
    ASSERT_EQ(results, std::vector<std::string>{"close"});
    // The reload after the close fails: that is no answer to the request that was closed.
    Network().SetNextRewarded(Outcome::NoFill);
    Advance(3);
    EXPECT_EQ(results, std::vector<std::string>{"close"});
    EXPECT_EQ(Global::tThowInterstitialTime(), (engine::DateTime{1, 1, 1, 0, 0, 0}));
}

TEST_F(RewardedVideoTest, WithoutALoadedVideoTheRequesterHearsNoreadyAndThePlayerIsTold) {
    Start();
    Network().SetNextRewarded(Outcome::NoFill);
    Advance(0.1);
    Events();
    Request(Place::AdGotLetterTips);
    EXPECT_EQ(results, std::vector<std::string>{"noready"});
    auto* box = SceneMgr::tfMainRoot()->GetComponentInChildren<MsgBoxDialog>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textMsg->GetText(), "The video is preparing.");
    EXPECT_FALSE(box->textAds->GetNode()->ActiveSelf());
    // Nothing was tried: no advert events.
    auto names = EventNames();
    EXPECT_EQ(Count(names, "Ads_Click"), 0);
    EXPECT_EQ(Count(names, "AdGotLetterTips_Return"), 0);
    EXPECT_FALSE(Network().IsShowing());
}

TEST_F(RewardedVideoTest, ThePlayerClosingBeforeTheEndGetsCloseAndWatchingToTheEndGetsSucc) {
    Start();
    // No outcome chosen: the player uses the advert's own close button.
    Request(Place::AdBonusWords);
    Advance(1);
    ASSERT_TRUE(Network().IsShowing());
    engine::Node* close = Network().ShowingLayer()->Find("BtnClose");
    ASSERT_TRUE(close && close->ActiveInHierarchy());
    EXPECT_EQ(Tap(close), close);
    Advance(0.2);
    EXPECT_EQ(results, std::vector<std::string>{"close"});

    results.clear();
    Advance(kLatency + 0.1);
    Request(Place::AdBonusWords);
    Advance(5.2);
    EXPECT_TRUE(results.empty());  // rewarded, but the video is still up
    // Looked up before the tap: the tap closes the advert and takes its layer away.
    engine::Node* closeAtEnd = Network().ShowingLayer()->Find("BtnClose");
    EXPECT_EQ(Tap(closeAtEnd), closeAtEnd);
    Advance(0.2);
    EXPECT_EQ(results, std::vector<std::string>{"succ"});
}

class AdLoadRetryTest : public AdvertisingFixture {};

TEST_F(AdLoadRetryTest, FailedLoadsAreRetriedAfterTwoFourAndEightSecondsAndASuccessResetsTheSeries) {
    using Format = SandboxAdNetwork::Format;
    SandboxAdNetwork::Options options;
    options.fillRate = 0;
    Start(options);
    SDKADV& ads = SDKADV::I();
    // Both series run side by side: the time of every load request of each, the first one
    // made at set-up. Each answer comes kLatency after its request, then the delay runs.
    std::vector<double> times[2];
    const Format formats[2] = {Format::Rewarded, Format::Interstitial};
    for (int f = 0; f < 2; ++f) times[f].push_back(*Network().LastLoadRequestTime(formats[f]));
    while (times[0].size() < 4 || times[1].size() < 4) {
        int before[2] = {Network().LoadRequests(formats[0]), Network().LoadRequests(formats[1])};
        Advance(1.0 / 60);
        for (int f = 0; f < 2; ++f)
            if (Network().LoadRequests(formats[f]) != before[f])
                times[f].push_back(*Network().LastLoadRequestTime(formats[f]));
        ASSERT_LT(engine::Time::UnscaledTime(), 60.0);
    }
    // The answer and the retry each land on the first frame at or after their time.
    const double slack = 2.0 / 60 + 1e-6;
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f == 0 ? "rewarded" : "interstitial");
        EXPECT_NEAR(times[f][1] - times[f][0], kLatency + 2, slack);
        EXPECT_NEAR(times[f][2] - times[f][1], kLatency + 4, slack);
        EXPECT_NEAR(times[f][3] - times[f][2], kLatency + 8, slack);
    }
    EXPECT_EQ(ads.rewardedRetryAttempt, 3);
    EXPECT_EQ(ads.interstitialRetryAttempt, 3);

    // A success ends the series: the next failure waits 2 s again.
    Network().SetNextRewarded(Outcome::Close);
    double before = engine::Time::UnscaledTime();
    while (!ads.IsRewardReady() && engine::Time::UnscaledTime() - before < 70) Advance(0.1);
    ASSERT_TRUE(ads.IsRewardReady());
    EXPECT_EQ(ads.rewardedRetryAttempt, 0);
    Network().SetNextRewarded(Outcome::NoFill);  // drops the loaded video as a failure
    Advance(0.05);
    EXPECT_EQ(ads.rewardedRetryAttempt, 1);
    const double failedAt = engine::Time::UnscaledTime();
    const int requests = Network().LoadRequests(Format::Rewarded);
    while (Network().LoadRequests(Format::Rewarded) == requests &&
           engine::Time::UnscaledTime() - failedAt < 10)
        Advance(1.0 / 60);
    EXPECT_NEAR(*Network().LastLoadRequestTime(Format::Rewarded) - failedAt, 2, 0.1);
}

class InterstitialPacingTest : public AdvertisingFixture {
protected:
    void SetUp() override {
        AdvertisingFixture::SetUp();
        Global::pConfigurer().nInterstitialCondition1 = 5;
        Global::pConfigurer().nInterstitialCondition2 = 60;
        Global::nMaxLevel() = 6;
        Start();
    }
    // Global::ShowInterstitial at the wall-clock time `at`; whether an advert came up. The
    // advert is played out and the next one loaded before returning.
    bool ShowAt(const engine::DateTime& at) {
        engine::Clock::SetFrozen(at);
        Network().SetNextInterstitial(true);
        Global::ShowInterstitial();
        bool shown = Network().IsShowing();
        Advance(3.5 + kLatency + 0.2);
        EXPECT_FALSE(Network().IsShowing());
        return shown;
    }
    const engine::DateTime noon{2026, 3, 14, 12, 0, 0};
};

TEST_F(InterstitialPacingTest, NoAdvertUpToTheConfiguredLevel) {
    for (int level : {0, 5}) {
        Global::nMaxLevel() = level;
        EXPECT_FALSE(ShowAt(noon)) << level;
    }
    Global::nMaxLevel() = 6;
    EXPECT_TRUE(ShowAt(noon));  // the first one after start is not held back
}

TEST_F(InterstitialPacingTest, AnAdvertOrAPaidVideoStartsTheInterval) {
    ASSERT_TRUE(ShowAt(noon));
    EXPECT_EQ(Global::tThowInterstitialTime(), noon);
    EXPECT_FALSE(ShowAt(noon.AddSeconds(59)));
    EXPECT_TRUE(ShowAt(noon.AddSeconds(60)));

    // A rewarded video paid out at 12:01:30 holds the next interstitial until 12:02:30.
    engine::Clock::SetFrozen(noon.AddSeconds(90));
    Network().SetNextRewarded(Outcome::Watch);
    Request(Place::AdChest);
    Advance(6 + kLatency);
    ASSERT_EQ(results, std::vector<std::string>{"succ"});
    EXPECT_FALSE(ShowAt(noon.AddSeconds(149)));
    EXPECT_TRUE(ShowAt(noon.AddSeconds(150)));
}

TEST_F(InterstitialPacingTest, NothingIsShownOrStampedWithoutALoadedAdvert) {
    Network().SetNextInterstitial(false);
    Advance(0.1);
    engine::Clock::SetFrozen(noon);
    Global::ShowInterstitial();
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_EQ(Global::tThowInterstitialTime(), (engine::DateTime{1, 1, 1, 0, 0, 0}));
}

}  // namespace
