#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/input/CallbackList.h"
#include "engine/ui/Text.h"

namespace engine {
class Context;
}

// The sandbox of the ad mediation service. It has the shape of a real mediation SDK: start it
// with a key, load interstitials and rewarded videos by unit, ask whether one is ready, show it,
// and hear loaded / load failed / display failed / displayed / clicked / hidden / reward
// notifications. A load is answered after a latency and fills with a configurable chance; a
// shown advert is a full-screen layer with a countdown and a close button above every screen.
//
// Everything happens on the main thread: the network is driven by a per-frame hook of the
// runtime and every notification is delivered from there, never from inside a call of the
// game. Time is the runtime's unscaled time and the fill draws come from a generator seeded
// from the game's seed, so a run under a fixed seed and fake time is replayable.
class SandboxAdNetwork {
public:
    enum class Format { Interstitial, Rewarded };
    enum class BannerPosition { BottomCenter, TopCenter };
    // What the player will do with the next rewarded video, or that none will fill.
    enum class RewardedOutcome { Watch, Close, FailToDisplay, NoFill };

    // Error codes of the notifications.
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -5601;
    static constexpr int kAlreadyShowing = -23;
    static constexpr int kDisplayFailed = -5603;

    struct Options {
        // Chance that a load fills (0 to 1).
        double fillRate = 1.0;
        // Seconds from a load request to its answer, and from InitializeSdk to the initialised
        // notification.
        double loadLatency = 1.0;
        double initLatency = 0.2;
        // Length of an advert: an interstitial's close button appears after it; a rewarded
        // video earns its reward at its end.
        double interstitialSeconds = 3.0;
        double rewardedSeconds = 5.0;
        // How long a forced "Close" outcome plays before the simulated player closes it.
        double closeAfterSeconds = 1.0;
        // Some networks report the reward only after the video has been hidden.
        bool rewardAfterHidden = false;

        // "sandbox.ads.fillRate", ".loadLatency", ".rewardedSeconds", ".interstitialSeconds" and
        // ".rewardAfterHidden" ("true"/"false") of the settings over the defaults.
        static Options FromSettings();
    };

    // The notifications of one ad format; the reward list is used by rewarded videos only.
    struct Events {
        engine::CallbackList<const std::string&> OnAdLoadedEvent;
        engine::CallbackList<const std::string&, int> OnAdLoadFailedEvent;
        engine::CallbackList<const std::string&, int> OnAdDisplayFailedEvent;
        engine::CallbackList<const std::string&> OnAdDisplayedEvent;
        engine::CallbackList<const std::string&> OnAdClickedEvent;
        engine::CallbackList<const std::string&> OnAdHiddenEvent;
        engine::CallbackList<const std::string&> OnAdReceivedRewardEvent;
    };

    // The network of the current game context.
    static SandboxAdNetwork& Instance();
    // Each game context makes its own.
    static void Install(engine::Context& context);

    void SetOptions(const Options& options) { options_ = options; }
    const Options& GetOptions() const { return options_; }

    // --- the SDK's surface ---
    engine::CallbackList<> OnSdkInitializedEvent;
    Events Interstitial;
    Events Rewarded;

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // The initialised notification follows after the init latency (once per run).
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    // A load while one is loaded or loading is ignored, as networks do.
    void LoadInterstitial(const std::string& unit) { Load(Format::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(Format::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { Show(Format::Interstitial, unit, {}); }
    void LoadRewardedAd(const std::string& unit) { Load(Format::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(Format::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement) {
        Show(Format::Rewarded, unit, placement);
    }

    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown() const;
    // The strip's height in canvas units, whether shown or not (a real network reports it for
    // the device); the game keeps what matters out from under it.
    static constexpr float kBannerHeight = 100;
    float BannerHeight() const { return kBannerHeight; }
    // The banner's strip while it exists (it is made when first shown), or none.
    engine::Node* BannerStrip() const;

    // --- sandbox controls (tests and the automation driver) ---
    // Watch / Close / FailToDisplay decide the next rewarded show (once) and make loads fill;
    // NoFill drops a loaded video and makes every load fail until another outcome is chosen.
    void SetNextRewarded(RewardedOutcome outcome);
    // true: loads fill and the next interstitial plays to its end and closes by itself;
    // false: a loaded one is dropped and loads fail until set again.
    void SetNextInterstitial(bool fills);
    // Loads requested so far (of both kinds, counting retries), and when the last one was asked.
    int LoadRequests(Format format) const { return SlotOf(format).loadRequests; }
    std::optional<double> LastLoadRequestTime(Format format) const { return SlotOf(format).lastRequestAt; }
    // The full-screen advert now up, if any; the player's close button lives under it.
    engine::Node* ShowingLayer() const { return showing_.layer.Get(); }
    bool IsShowing() const { return showing_.active; }
    // What the close button does.
    void ClickClose();

    SandboxAdNetwork(const SandboxAdNetwork&) = delete;
    SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

private:
    // One per game context, which makes it and ends it.
    friend class engine::Context;
    SandboxAdNetwork();
    ~SandboxAdNetwork();

    enum class NoticeKind { Loaded, LoadFailed, DisplayFailed, Displayed, Clicked, Hidden, Reward };
    struct Notice {
        NoticeKind kind;
        Format format;
        std::string unit;
        int code = 0;
    };
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        std::string unit;
        SlotState state = SlotState::Empty;
        double answerAt = 0;
        bool fills = false;
        int loadRequests = 0;
        std::optional<double> lastRequestAt;
        std::optional<bool> forcedFill;
    };
    // A simulated player that finishes the advert without a tap.
    enum class AutoFinish { None, AtEnd, Early };
    struct Showing {
        bool active = false;
        Format format = Format::Interstitial;
        std::string unit;
        std::string placement;
        double startedAt = 0;
        double length = 0;
        bool ended = false;
        bool rewardSent = false;
        AutoFinish autoFinish = AutoFinish::None;
        engine::Handle<engine::Node> layer;
        engine::Handle<engine::Text> countdown;
        engine::Handle<engine::Node> closeButton;
        int shownSeconds = -1;
    };

    void Update();
    void Load(Format format, const std::string& unit);
    bool IsReady(Format format, const std::string& unit) const;
    void Show(Format format, const std::string& unit, const std::string& placement);
    void Close();
    void DropLoaded(Format format);
    bool DrawFill(Slot& slot);
    void BuildLayer();
    void RefreshCountdown(double now);
    void Queue(NoticeKind kind, Format format, const std::string& unit, int code = 0);
    void Deliver(const Notice& notice);
    Slot& SlotOf(Format format) { return format == Format::Interstitial ? interstitial_ : rewarded_; }
    const Slot& SlotOf(Format format) const {
        return format == Format::Interstitial ? interstitial_ : rewarded_;
    }
    Events& EventsOf(Format format) { return format == Format::Interstitial ? Interstitial : Rewarded; }

    Options options_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    double initializedAt_ = 0;
    Slot interstitial_;
    Slot rewarded_;
    std::optional<RewardedOutcome> nextRewardedShow_;
    bool nextInterstitialAuto_ = false;
    Showing showing_;
    std::deque<Notice> notices_;
    std::mt19937_64 random_;

    std::string bannerUnit_;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    engine::Color bannerBackground_{0, 0, 0, 0};
    engine::Handle<engine::Node> bannerLayer_;
    int hook_ = 0;
};
