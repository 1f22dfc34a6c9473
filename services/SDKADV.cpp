/*
 * Runs interstitials, rewarded videos and a banner on the ad network and tells the game how a
 * rewarded request ended. Awake configures the network, and once its SDK has started,
 * OnSdkInitialized sets up the three formats. Closing a full-screen ad or failing to display it
 * loads the next one, while a failed load plans a retry that Update starts when it is due.
 * Rewarded events meet in RewardHandle and Report, which share the close and reward flags and the
 * single stored callback.
 */
#include "services/SDKADV.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "foundation/EnumExtend.h"
#include "foundation/MDebug.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/Settings.h"

namespace {

// The units of this build; the placeholders serve when the settings name none.
std::string Unit(std::string_view key, std::string_view placeholder) {
    return Settings::Get(key, placeholder);
}
std::string InterstitialUnit() {
    return Unit("ads.interstitialUnit", "interstitial");
}
std::string RewardedUnit() {
    return Unit("ads.rewardedUnit", "rewarded");
}
std::string BannerUnit() {
    return Unit("ads.bannerUnit", "banner");
}

// Tests only the length and the characters, so a key that passes can still be unknown to the
// network.
bool IsSdkKeyWellFormed(std::string_view key) {
    if (key.size() != 86) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}

SandboxAdNetwork& Network() {
    return SandboxAdNetwork::Instance();
}

}  // namespace

void SDKADV::Install(engine::Context& context) {
    context.Install<State>();
}

// Doubles the wait with each failed attempt and stops growing at the sixth: attempt 1 gives 2,
// attempt 3 gives 8, and attempt 6 or later gives 64. A negative attempt counts as 0 and gives 1.
double SDKADV::RetryDelay(int attempt) {
    return std::pow(2.0, std::min(6, std::max(0, attempt)));
}

std::string_view SDKADV::PlaceName(REWARD_PLACE place) {
    return EnumExtend::Name(place);
}

SDKADV& SDKADV::I() {
    State& s = engine::Context::Current().Get<State>();
    if (SDKADV* instance = s.instance.Get()) return *instance;
    if (!s.standIn) s.standIn = std::make_shared<SDKADV>();
    return *s.standIn;
}

void SDKADV::Awake() {
    engine::Context::Current().Get<State>().instance = this;
    MDebug::Log("SDKAD SdkInitialized");
    // The subscriptions capture this handle and look the object up on each event, so an event
    // arriving after its destruction is ignored.
    engine::Handle<SDKADV> self(this);
    SandboxAdNetwork& network = Network();
    network.SetOptions(SandboxAdNetwork::Options::FromSettings());
    // Subscribed before InitializeSdk is called further down, so that the start cannot be reported
    // before anyone listens.
    Subscribe(network.OnSdkInitializedEvent, [self] {
        if (SDKADV* ad = self.Get()) ad->OnSdkInitialized();
    });
    const std::string key = Settings::Get("ads.sdkKey");
    // A malformed key only produces a warning; it is still passed on and the start goes ahead.
    if (!IsSdkKeyWellFormed(key))
        engine::Log::Warning(
            std::string("SDKADV: ") +
            (key.empty() ? "the settings name no ad mediation key"
                         : "the ad mediation key of the settings is not 86 letters, digits, _ or -") +
            "; the sandbox network serves test adverts");
    network.SetSdkKey(key);
    // A network already started (an earlier instance of this run) reports no second start.
    if (network.IsInitialized())
        OnSdkInitialized();
    else
        network.InitializeSdk();
}

void SDKADV::OnDestroy() {
    // The undo functions run before the context is checked, so the subscriptions end even when the
    // context is already gone.
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
    if (!engine::Context::Exists()) return;
    if (State* s = engine::Context::Current().Find<State>(); s && s->instance == this) s->instance.Reset();
}

void SDKADV::OnSdkInitialized() {
    MDebug::Log("SDKAD mediation service initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void SDKADV::Update() {
    const double now = engine::Time::UnscaledTime();
    // A negative time means that no retry is planned.
    if (interstitialRetryAt_ >= 0 && now >= interstitialRetryAt_) {
        // Cleared before loading: if the load failed at once, its handler would plan a new time,
        // and clearing afterwards would wipe it.
        interstitialRetryAt_ = -1;
        LoadInterstitial();
    }
    if (rewardedRetryAt_ >= 0 && now >= rewardedRetryAt_) {
        rewardedRetryAt_ = -1;
        LoadRewardedAd();
    }
}

// --- interstitials ---

void SDKADV::InitializeInterstitialAds() {
    engine::Handle<SDKADV> self(this);
    auto& events = Network().Interstitial;
    Subscribe(events.OnAdLoadedEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnInterstitialLoadedEvent(unit);
    });
    Subscribe(events.OnAdLoadFailedEvent, [self](const std::string& unit, int code) {
        if (SDKADV* ad = self.Get()) ad->OnInterstitialFailedEvent(unit, code);
    });
    Subscribe(events.OnAdDisplayFailedEvent, [self](const std::string& unit, int code) {
        if (SDKADV* ad = self.Get()) ad->InterstitialFailedToDisplayEvent(unit, code);
    });
    Subscribe(events.OnAdHiddenEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnInterstitialDismissedEvent(unit);
    });
    // Asked for only after the subscriptions above, so the result of this first load is not
    // missed.
    LoadInterstitial();
}

void SDKADV::LoadInterstitial() {
    Network().LoadInterstitial(InterstitialUnit());
}

// Shows an interstitial only if one is already loaded; on false nothing is queued for later.
bool SDKADV::ShowInterstitial() {
    if (!Network().IsInterstitialReady(InterstitialUnit())) return false;
    Network().ShowInterstitial(InterstitialUnit());
    return true;
}

void SDKADV::OnInterstitialLoadedEvent(const std::string&) {
    engine::Log::Info("Interstitial loaded");
    // A success ends the run of failures, so the next failure starts again from the shortest wait.
    interstitialRetryAttempt = 0;
}

void SDKADV::OnInterstitialFailedEvent(const std::string&, int errorCode) {
    engine::Log::Info("Interstitial failed to load with error code: " + std::to_string(errorCode));
    // Raised before the delay is computed, so a first failure waits 2 and a second one 4.
    ++interstitialRetryAttempt;
    interstitialRetryAt_ = engine::Time::UnscaledTime() + RetryDelay(interstitialRetryAttempt);
}

void SDKADV::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
    engine::Log::Info("Interstitial failed to display with error code: " + std::to_string(errorCode));
    LoadInterstitial();
}

void SDKADV::OnInterstitialDismissedEvent(const std::string&) {
    engine::Log::Info("Interstitial dismissed");
    LoadInterstitial();
}

// --- rewarded videos ---

void SDKADV::InitializeRewardedAds() {
    engine::Handle<SDKADV> self(this);
    auto& events = Network().Rewarded;
    Subscribe(events.OnAdLoadedEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdLoadedEvent(unit);
    });
    Subscribe(events.OnAdLoadFailedEvent, [self](const std::string& unit, int code) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdFailedEvent(unit, code);
    });
    Subscribe(events.OnAdDisplayFailedEvent, [self](const std::string& unit, int code) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdFailedToDisplayEvent(unit, code);
    });
    Subscribe(events.OnAdDisplayedEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdDisplayedEvent(unit);
    });
    Subscribe(events.OnAdClickedEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdClickedEvent(unit);
    });
    Subscribe(events.OnAdHiddenEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdDismissedEvent(unit);
    });
    Subscribe(events.OnAdReceivedRewardEvent, [self](const std::string& unit) {
        if (SDKADV* ad = self.Get()) ad->OnRewardedAdReceivedRewardEvent(unit);
    });
    LoadRewardedAd();
}

void SDKADV::LoadRewardedAd() {
    Network().LoadRewardedAd(RewardedUnit());
}

bool SDKADV::IsRewardReady() const {
    // The stand-in (no component yet) has set nothing up and has nothing to show.
    if (this != _instance.Get()) return false;
    return Network().IsRewardedAdReady(RewardedUnit());
}

// There is room for one request: a new one replaces the stored callback, and an earlier request
// still open gets no further answer. The callback may hear "close" and then "succ" for the same
// video, so "close" is not final.
void SDKADV::ShowRewardedAd(RewardCallback callback, REWARD_PLACE place) {
    RewardedCall = std::move(callback);
    // Lowered before the readiness test, because Report would otherwise swallow the "fail" sent
    // from there.
    awaitingLateReward_ = false;
    if (!IsRewardReady()) {
        Report("fail");
        return;
    }
    // A video closed without its reward leaves bRewardClose true. Without this reset, the reward
    // of the next video would be reported as "succ" while that video is still on screen.
    bRewardClose = false;
    bRewardComplete = false;
    Network().ShowRewardedAd(RewardedUnit(), std::string(PlaceName(place)));
}

void SDKADV::OnRewardedAdLoadedEvent(const std::string&) {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void SDKADV::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
    engine::Log::Info("Rewarded ad failed to load with error code: " + std::to_string(errorCode));
    ++rewardedRetryAttempt;
    rewardedRetryAt_ = engine::Time::UnscaledTime() + RetryDelay(rewardedRetryAttempt);
    // Loads also run in the background with nobody asking for a video; Report then finds no
    // callback and does nothing.
    Report("fail");
}

void SDKADV::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
    engine::Log::Info("Rewarded ad failed to display with error code: " + std::to_string(errorCode));
    LoadRewardedAd();
    Report("fail");
}

void SDKADV::OnRewardedAdDisplayedEvent(const std::string&) {
    engine::Log::Info("Rewarded ad displayed");
}

void SDKADV::OnRewardedAdClickedEvent(const std::string&) {
    engine::Log::Info("Rewarded ad clicked");
}

void SDKADV::OnRewardedAdReceivedRewardEvent(const std::string&) {
    engine::Log::Info("Rewarded ad received reward");
    bRewardComplete = true;
    RewardHandle();
}

void SDKADV::OnRewardedAdDismissedEvent(const std::string&) {
    engine::Log::Info("Rewarded ad dismissed");
    bRewardClose = true;
    RewardHandle();
    LoadRewardedAd();
}

// Called after the reward and after the close, which may come in either order. Reward first: the
// first call does nothing and the close then reports "succ". Close first: "close" is reported at
// once, and a reward that follows reports "succ".
void SDKADV::RewardHandle() {
    if (bRewardClose && bRewardComplete) {
        // Both flags drop before Report, because the callback may start another video and must
        // find a clean state.
        bRewardClose = false;
        bRewardComplete = false;
        awaitingLateReward_ = false;
        Report("succ");
    } else if (bRewardClose && !awaitingLateReward_) {
        Report("close");
        // The request stays open for this video only: its reward may still follow the close.
        awaitingLateReward_ = true;
    }
    // Only the reward: the close is still to come.
}

// Passes a result to the stored callback, if there is one. Closing a video also starts the next
// load, and if that load fails before the late reward arrives, its "fail" is dropped here so the
// request stays open for "succ".
void SDKADV::Report(const std::string& result) {
    if (!RewardedCall) return;
    // After "close" only the same video's late reward may still answer.
    if (awaitingLateReward_ && result != "succ") return;
    // Copied because the callback may call ShowRewardedAd, which overwrites RewardedCall while the
    // old function is still running.
    RewardCallback callback = RewardedCall;
    // "succ" and "fail" end the request, while "close" keeps it. It is cleared before the call, so
    // a request made inside the callback is not wiped afterwards.
    if (result == "succ" || result == "fail") RewardedCall = nullptr;
    callback(result);
}

// --- banner ---

void SDKADV::InitializeBannerAds() {
    Network().CreateBanner(BannerUnit(), SandboxAdNetwork::BannerPosition::BottomCenter);
    Network().SetBannerBackgroundColor(BannerUnit(), {0, 0, 0, 0});
    // Makes up for a ShowBanner call that came before the banner was created.
    if (bannerWanted_) Network().ShowBanner(BannerUnit());
}

void SDKADV::ShowBanner() {
    // Remembered as well as passed on, so that InitializeBannerAds can show the banner later if it
    // does not exist yet.
    bannerWanted_ = true;
    Network().ShowBanner(BannerUnit());
}

void SDKADV::HideBanner() {
    bannerWanted_ = false;
    Network().HideBanner(BannerUnit());
}

bool SDKADV::IsBannerShown() const {
    return Network().IsBannerShown();
}

float SDKADV::BannerHeight() const {
    return Network().BannerHeight();
}
