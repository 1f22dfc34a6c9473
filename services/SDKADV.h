#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/EnumNames.h"
#include "platform/ContextField.h"

class SandboxAdNetwork;

// The game's side of the ad mediation service: starts it, keeps one interstitial and one
// rewarded video loaded (retrying failed loads after 2, 4, 8 ... 64 s), shows the banner, and
// turns the service's notifications into one result per rewarded request:
// "succ" (watched to the reward, then closed), "close" (closed before the reward), "fail" (no
// video could be shown). "noready" comes from Global::ShowRewardedVideo. One lives on the first
// screen for the whole run (of its game context); every handler runs on the main thread.
class SDKADV : public engine::ComponentOf<SDKADV> {
public:
    // Where a rewarded video is offered; the member name is the placement and part of the
    // analytics and attribution event names.
    enum class REWARD_PLACE : int {
        None = 0,
        AdGotLetterTips = 1,
        AdGotBollTips = 2,
        AdTurntable = 3,
        AdBonusWords = 4,
        AdGotCoin = 5,
        AdSignIn = 6,
        AdChallenge = 7,
        AdChest = 8,
    };
    // Interstitial places; requests carry none.
    enum class INTER_PLACE : int { ScrAd_Main = 0, ScrAd_Return = 1, ScrAd_Lock = 2, ScrAd_Back = 3 };

    using RewardCallback = std::function<void(const std::string& result)>;

    SDKADV() = default;
    // A copy starts with no request, no retries and no subscriptions of its own.
    SDKADV(const SDKADV& other) : ComponentOf<SDKADV>(other) {}

    // Seconds before the n-th consecutive failed load is retried: 2^min(6, n).
    static double RetryDelay(int attempt);
    static std::string_view PlaceName(REWARD_PLACE place);

private:
    // Which instance answers for one game context.
    struct State {
        engine::Handle<SDKADV> instance;
        std::shared_ptr<SDKADV> standIn;
    };

public:
    // Each game context starts with no instance and a stand-in made when first asked for.
    static void Install(engine::Context& context);
    static inline const ContextField<&State::instance> _instance{};
    // The instance of the first screen; a detached stand-in (nothing loaded, every request
    // "fail") before it exists, so callers need no check.
    static SDKADV& I();

    // The pending rewarded request.
    RewardCallback RewardedCall;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool bRewardClose = false;
    bool bRewardComplete = false;

    void InitializeInterstitialAds();
    void LoadInterstitial();
    // False when none is loaded; otherwise shows it (Global::ShowInterstitial stamps the time).
    bool ShowInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    bool IsRewardReady() const;
    // Replaces any pending request; "fail" at once when no video is loaded.
    void ShowRewardedAd(RewardCallback callback, REWARD_PLACE place);
    void RewardHandle();
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const;
    // The banner's height in canvas units.
    float BannerHeight() const;

    // The service's notifications.
    void OnInterstitialLoadedEvent(const std::string& unit);
    void OnInterstitialFailedEvent(const std::string& unit, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& unit, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& unit);
    void OnRewardedAdLoadedEvent(const std::string& unit);
    void OnRewardedAdFailedEvent(const std::string& unit, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& unit, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& unit);
    void OnRewardedAdClickedEvent(const std::string& unit);
    void OnRewardedAdDismissedEvent(const std::string& unit);
    void OnRewardedAdReceivedRewardEvent(const std::string& unit);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSdkInitialized();
    void Report(const std::string& result);
    template <class List, class Fn>
    void Subscribe(List& list, Fn fn) {
        int id = list.AddListener(std::move(fn));
        unsubscribe_.push_back([&list, id] { list.RemoveListener(id); });
    }

    // Retries waiting for their time, in unscaled seconds; negative when none is due.
    double interstitialRetryAt_ = -1;
    double rewardedRetryAt_ = -1;
    // "close" was reported: the request waits only for the same video's late reward.
    bool awaitingLateReward_ = false;
    // The banner was asked for before the service had set it up (a level opened straight
    // from the command line): it shows as soon as it exists.
    bool bannerWanted_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

template <>
struct EnumNames<SDKADV::REWARD_PLACE> {
    static constexpr std::pair<SDKADV::REWARD_PLACE, std::string_view> entries[] = {
        {SDKADV::REWARD_PLACE::None, "None"},
        {SDKADV::REWARD_PLACE::AdGotLetterTips, "AdGotLetterTips"},
        {SDKADV::REWARD_PLACE::AdGotBollTips, "AdGotBollTips"},
        {SDKADV::REWARD_PLACE::AdTurntable, "AdTurntable"},
        {SDKADV::REWARD_PLACE::AdBonusWords, "AdBonusWords"},
        {SDKADV::REWARD_PLACE::AdGotCoin, "AdGotCoin"},
        {SDKADV::REWARD_PLACE::AdSignIn, "AdSignIn"},
        {SDKADV::REWARD_PLACE::AdChallenge, "AdChallenge"},
        {SDKADV::REWARD_PLACE::AdChest, "AdChest"},
    };
};

template <>
struct EnumNames<SDKADV::INTER_PLACE> {
    static constexpr std::pair<SDKADV::INTER_PLACE, std::string_view> entries[] = {
        {SDKADV::INTER_PLACE::ScrAd_Main, "ScrAd_Main"},
        {SDKADV::INTER_PLACE::ScrAd_Return, "ScrAd_Return"},
        {SDKADV::INTER_PLACE::ScrAd_Lock, "ScrAd_Lock"},
        {SDKADV::INTER_PLACE::ScrAd_Back, "ScrAd_Back"},
    };
};
