/*
 * Simulates an advert network frame by frame. Load, Show and the button callbacks change state and
 * queue notices instead of calling the game; Update, run from a PreUpdate hook, advances whatever
 * depends on time and then delivers the queue. Each format has one slot that goes from Empty
 * through Loading to Ready and back, while both formats share a single showing record, so one
 * full-screen advert is up at a time. Loads are refused until an Update has completed the start
 * begun by InitializeSdk. The banner keeps separate state and queues no notices.
 */
#include "platform/SandboxAdNetwork.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "platform/SandboxOverlay.h"
#include "platform/Settings.h"

namespace {

// Sets `into` from the settings value `key` when it is a number.
void ReadNumber(std::string_view key, double& into) {
    std::string text = Settings::Get(key);
    // An empty text counts as unset. Without this return strtod would give 0 with `end` on the
    // terminator, and the check below would accept it.
    if (text.empty()) return;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text has to be consumed: "3" is taken, while "3s" stops at the "s" and leaves
    // `into` at its default, as negative, infinite and NaN values do.
    if (end && *end == '\0' && std::isfinite(value) && value >= 0)
        into = value;
    else
        engine::Log::Warning("SandboxAdNetwork: setting \"" + std::string(key) +
                             "\" is not a number; ignored");
}

constexpr engine::Color kBackdrop{0.05f, 0.05f, 0.08f, 0.97f};
constexpr engine::Color kCreative{0.20f, 0.36f, 0.62f, 1};
constexpr engine::Color kButton{0.15f, 0.15f, 0.18f, 1};
constexpr engine::Color kAction{0.22f, 0.62f, 0.32f, 1};

}  // namespace

SandboxAdNetwork::Options SandboxAdNetwork::Options::FromSettings() {
    Options o;
    ReadNumber("sandbox.ads.fillRate", o.fillRate);
    ReadNumber("sandbox.ads.loadLatency", o.loadLatency);
    ReadNumber("sandbox.ads.rewardedSeconds", o.rewardedSeconds);
    ReadNumber("sandbox.ads.interstitialSeconds", o.interstitialSeconds);
    // Has is asked first so that a missing key keeps the default; once the key exists, any text
    // but "true" turns the option off.
    if (Settings::Has("sandbox.ads.rewardAfterHidden"))
        o.rewardAfterHidden = Settings::Get("sandbox.ads.rewardAfterHidden") == "true";
    // ReadNumber has already refused negatives, so only the upper bound is left to enforce: 1.5
    // becomes 1.
    if (o.fillRate > 1) o.fillRate = 1;
    return o;
}

void SandboxAdNetwork::Install(engine::Context& context) {
    context.Install<SandboxAdNetwork>();
}

SandboxAdNetwork& SandboxAdNetwork::Instance() {
    return engine::Context::Current().Get<SandboxAdNetwork>();
}

SandboxAdNetwork::SandboxAdNetwork() {
    // After input, before the game's components: notifications reach them in the same frame.
    hook_ = engine::Runtime::Instance().AddHook(
        engine::Runtime::Phase::PreUpdate, [this] { Update(); }, 100);
}

SandboxAdNetwork::~SandboxAdNetwork() {
    // The hook's lambda captures `this`; left registered, it would call Update on a destroyed
    // network.
    engine::Runtime::Instance().RemoveHook(hook_);
}

void SandboxAdNetwork::InitializeSdk() {
    // Repeated calls are ignored both during and after the start, so the initialised event fires
    // once and the random stream is not reseeded midway.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    initializedAt_ = engine::Time::UnscaledTime() + options_.initLatency;
    // A stream of its own: drawing fills must not move the game's random sequence.
    random_.seed(engine::Random::CurrentSeed() ^ 0x5eedad5eedad5eedULL);
    if (sdkKey_.empty())
        engine::Log::Info("SandboxAdNetwork: started without an SDK key (test adverts only)");
}

void SandboxAdNetwork::Load(Format format, const std::string& unit) {
    Slot& slot = SlotOf(format);
    slot.unit = unit;
    if (!initialized_) {
        // Even this immediate refusal goes through the queue, so the caller hears of it from an
        // Update and not inside its own call.
        Queue(NoticeKind::LoadFailed, format, unit, kNotReady);
        return;
    }
    if (slot.state != SlotState::Empty) return;
    // Reached only past both early returns: a request made before the start, or while the slot is
    // loading or loaded, changes neither the count nor the time.
    ++slot.loadRequests;
    slot.lastRequestAt = engine::Time::UnscaledTime();
    slot.state = SlotState::Loading;
    slot.answerAt = engine::Time::UnscaledTime() + options_.loadLatency;
    // The outcome is settled at the request, so a later change of fillRate does not touch this
    // load; the sandbox controls can still overwrite `fills` until the answer is due.
    slot.fills = DrawFill(slot);
}

bool SandboxAdNetwork::DrawFill(Slot& slot) {
    if (slot.forcedFill) return *slot.forcedFill;
    if (options_.fillRate >= 1) return true;
    if (options_.fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(random_) < options_.fillRate;
}

bool SandboxAdNetwork::IsReady(Format format, const std::string& unit) const {
    const Slot& slot = SlotOf(format);
    return slot.state == SlotState::Ready && slot.unit == unit;
}

void SandboxAdNetwork::Show(Format format, const std::string& unit, const std::string& placement) {
    Slot& slot = SlotOf(format);
    // Both refusals leave the slot alone, so a loaded advert survives a Show that comes while
    // another is up.
    if (showing_.active) {
        Queue(NoticeKind::DisplayFailed, format, unit, kAlreadyShowing);
        return;
    }
    if (!IsReady(format, unit)) {
        Queue(NoticeKind::DisplayFailed, format, unit, kNotReady);
        return;
    }
    // A shown advert is used up whatever happens next.
    slot.state = SlotState::Empty;
    AutoFinish autoFinish = AutoFinish::None;
    // The chosen outcome is spent on this one show, but the slot's forcedFill stays, so later
    // loads go on filling.
    if (format == Format::Rewarded && nextRewardedShow_) {
        RewardedOutcome outcome = *nextRewardedShow_;
        nextRewardedShow_.reset();
        if (outcome == RewardedOutcome::FailToDisplay) {
            Queue(NoticeKind::DisplayFailed, format, unit, kDisplayFailed);
            return;
        }
        // SetNextRewarded never stores NoFill as the next show, which leaves only Close and Watch
        // to tell apart here.
        autoFinish = outcome == RewardedOutcome::Close ? AutoFinish::Early : AutoFinish::AtEnd;
    }
    if (format == Format::Interstitial && nextInterstitialAuto_) {
        nextInterstitialAuto_ = false;
        autoFinish = AutoFinish::AtEnd;
    }
    showing_ = Showing{};
    showing_.active = true;
    showing_.format = format;
    showing_.unit = unit;
    showing_.placement = placement;
    showing_.startedAt = engine::Time::UnscaledTime();
    showing_.length = format == Format::Rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
    showing_.autoFinish = autoFinish;
    BuildLayer();
    // Fills the label straight away; otherwise it would stay blank until the next Update.
    RefreshCountdown(showing_.startedAt);
    Queue(NoticeKind::Displayed, format, unit);
}

void SandboxAdNetwork::BuildLayer() {
    const bool rewarded = showing_.format == Format::Rewarded;
    engine::Node* layer = SandboxOverlay::CreateLayer("SandboxAd", kBackdrop);
    showing_.layer = layer;
    SandboxOverlay::AddPanel(layer, "Creative", {600, 640}, {0, 60}, kCreative);
    SandboxOverlay::AddLabel(layer, "Title", "Sandbox advert", 52, {600, 80}, {0, 300})->SetBold(true);
    std::string kind = rewarded ? "Rewarded video" : "Interstitial";
    if (!showing_.placement.empty()) kind += " - " + showing_.placement;
    SandboxOverlay::AddLabel(layer, "Kind", kind, 30, {600, 50}, {0, 230});
    engine::Button* learn =
        SandboxOverlay::AddButton(layer, "BtnLearnMore", "Learn more", {280, 90}, {0, -160}, kAction);
    // The unit and format are captured by value because Close resets showing_; the test of
    // `active` drops a tap that comes after that.
    learn->onClick.AddListener([this, unit = showing_.unit, format = showing_.format] {
        if (showing_.active) Queue(NoticeKind::Clicked, format, unit);
    });
    showing_.countdown = SandboxOverlay::AddLabel(layer, "Countdown", "", 36, {600, 60}, {0, -400});
    engine::Button* close = SandboxOverlay::AddButton(layer, "BtnClose", "X", {90, 90}, {290, 560}, kButton);
    close->onClick.AddListener([this] { ClickClose(); });
    showing_.closeButton = close->GetNode();
    // An interstitial can be closed only once it has played; a rewarded video at any time,
    // at the price of its reward.
    if (!rewarded) close->GetNode()->SetActive(false);
}

void SandboxAdNetwork::RefreshCountdown(double now) {
    engine::Text* text = showing_.countdown.Get();
    // Rounding up keeps the label at 1 until the end is reached: 1.2 s into a 5 s video, 3.8 s
    // remain and 4 is shown. The 1e-9 absorbs rounding noise, so a remainder of 3.0000000001 shows
    // 3 and not 4.
    int left = static_cast<int>(std::ceil(showing_.startedAt + showing_.length - now - 1e-9));
    if (left < 0) left = 0;
    // The text is rewritten only when the whole second changes. shownSeconds starts at -1, which
    // no clamped value equals, so the first call always gets past this.
    if (left == showing_.shownSeconds) return;
    showing_.shownSeconds = left;
    if (!text) return;
    const bool rewarded = showing_.format == Format::Rewarded;
    if (left > 0)
        text->SetText((rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s");
    else
        text->SetText(rewarded ? "Reward granted - close the video" : "You may close the advert");
}

void SandboxAdNetwork::ClickClose() {
    if (!showing_.active) return;
    // ClickClose can also be called directly, without the button, so hiding the button is not
    // enough to hold back an early close.
    if (showing_.format == Format::Interstitial && !showing_.ended) return;
    Close();
}

void SandboxAdNetwork::Close() {
    const Format format = showing_.format;
    const std::string unit = showing_.unit;
    // A reward is still owed when the video reached its end but Update held the reward back for
    // rewardAfterHidden. A video closed early has not ended and earns nothing. This is worked out
    // before showing_ is reset, which clears the flags.
    const bool lateReward = format == Format::Rewarded && showing_.ended && !showing_.rewardSent;
    if (engine::Node* layer = showing_.layer.Get()) engine::Node::Destroy(layer);
    showing_ = Showing{};
    Queue(NoticeKind::Hidden, format, unit);
    if (lateReward) Queue(NoticeKind::Reward, format, unit);
}

void SandboxAdNetwork::DropLoaded(Format format) {
    Slot& slot = SlotOf(format);
    // A load under way is only marked to fail: Update reports it at its usual answer time. A Ready
    // slot is reported below, and an Empty one has nothing to report.
    if (slot.state == SlotState::Loading) slot.fills = false;
    if (slot.state != SlotState::Ready) return;
    // An advert that can no longer be shown is reported like a failed load, so the game
    // loads another one in its own time.
    slot.state = SlotState::Empty;
    Queue(NoticeKind::LoadFailed, format, slot.unit, kNoFill);
}

void SandboxAdNetwork::SetNextRewarded(RewardedOutcome outcome) {
    Slot& slot = rewarded_;
    if (outcome == RewardedOutcome::NoFill) {
        slot.forcedFill = false;
        // Forgets an outcome chosen earlier, so it cannot decide a show after NoFill has replaced
        // it.
        nextRewardedShow_.reset();
        DropLoaded(Format::Rewarded);
        return;
    }
    slot.forcedFill = true;
    // A load already under way settled its outcome when it was requested, so that has to be
    // overwritten as well.
    if (slot.state == SlotState::Loading) slot.fills = true;
    nextRewardedShow_ = outcome;
}

void SandboxAdNetwork::SetNextInterstitial(bool fills) {
    Slot& slot = interstitial_;
    slot.forcedFill = fills;
    // Unlike forcedFill, this is spent by one show: later interstitials still load but wait for a
    // tap to close.
    nextInterstitialAuto_ = fills;
    if (!fills) {
        DropLoaded(Format::Interstitial);
        return;
    }
    if (slot.state == SlotState::Loading) slot.fills = true;
}

// The order matters: the start, the load answers and the running advert are handled before the
// queue, so the notices they raise go out in this same frame.
void SandboxAdNetwork::Update() {
    const double now = engine::Time::UnscaledTime();
    if (initializing_ && now >= initializedAt_) {
        // The flags change before the event fires, so a listener that loads an advert from it is
        // accepted.
        initializing_ = false;
        initialized_ = true;
        OnSdkInitializedEvent.Invoke();
    }
    for (Slot* slot : {&interstitial_, &rewarded_}) {
        if (slot->state != SlotState::Loading || now < slot->answerAt) continue;
        const Format format = slot == &interstitial_ ? Format::Interstitial : Format::Rewarded;
        if (slot->fills) {
            slot->state = SlotState::Ready;
            Queue(NoticeKind::Loaded, format, slot->unit);
        } else {
            slot->state = SlotState::Empty;
            Queue(NoticeKind::LoadFailed, format, slot->unit, kNoFill);
        }
    }
    if (showing_.active) {
        if (!showing_.layer) {
            // Torn down from outside (a reset of the scene): the advert is over.
            Close();
        } else {
            SandboxOverlay::KeepOnTop(showing_.layer.Get());
            RefreshCountdown(now);
            // `ended` is set once per advert, which keeps the reward from being queued every
            // frame; rewardSent then tells Close not to queue a second one.
            if (!showing_.ended && now >= showing_.startedAt + showing_.length) {
                showing_.ended = true;
                if (showing_.format == Format::Rewarded && !options_.rewardAfterHidden) {
                    showing_.rewardSent = true;
                    Queue(NoticeKind::Reward, showing_.format, showing_.unit);
                }
                if (engine::Node* close = showing_.closeButton.Get()) close->SetActive(true);
            }
            // AtEnd closes in the frame that ended the advert, so the game hears Reward then
            // Hidden, or the reverse with rewardAfterHidden. With the default options, Early
            // closes a 5 s video after 1 s, without a reward.
            if ((showing_.autoFinish == AutoFinish::AtEnd && showing_.ended) ||
                (showing_.autoFinish == AutoFinish::Early &&
                 now >= showing_.startedAt + options_.closeAfterSeconds && !showing_.ended))
                Close();
        }
    }
    if (bannerShown_)
        if (engine::Node* banner = bannerLayer_.Get()) SandboxOverlay::KeepOnTop(banner);
    // Notifications raised while these are delivered wait for the next frame, as they would
    // on a real network's dispatch queue.
    for (size_t n = notices_.size(); n > 0 && !notices_.empty(); --n) {
        Notice notice = std::move(notices_.front());
        notices_.pop_front();
        Deliver(notice);
    }
}

void SandboxAdNetwork::Queue(NoticeKind kind, Format format, const std::string& unit, int code) {
    notices_.push_back(Notice{kind, format, unit, code});
}

// Picks the listeners by format, then the list by kind; only the two failure kinds pass the code
// on.
void SandboxAdNetwork::Deliver(const Notice& n) {
    Events& events = EventsOf(n.format);
    switch (n.kind) {
        case NoticeKind::Loaded:
            events.OnAdLoadedEvent.Invoke(n.unit);
            break;
        case NoticeKind::LoadFailed:
            events.OnAdLoadFailedEvent.Invoke(n.unit, n.code);
            break;
        case NoticeKind::DisplayFailed:
            events.OnAdDisplayFailedEvent.Invoke(n.unit, n.code);
            break;
        case NoticeKind::Displayed:
            events.OnAdDisplayedEvent.Invoke(n.unit);
            break;
        case NoticeKind::Clicked:
            events.OnAdClickedEvent.Invoke(n.unit);
            break;
        case NoticeKind::Hidden:
            events.OnAdHiddenEvent.Invoke(n.unit);
            break;
        case NoticeKind::Reward:
            events.OnAdReceivedRewardEvent.Invoke(n.unit);
            break;
    }
}

void SandboxAdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    bannerUnit_ = unit;
    bannerPosition_ = position;
    bannerShown_ = false;
    if (engine::Node* old = bannerLayer_.Get()) engine::Node::Destroy(old);
    // The old layer was anchored for the previous position. Clearing the handle makes the next
    // ShowBanner build a new one.
    bannerLayer_.Reset();
}

void SandboxAdNetwork::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    if (unit != bannerUnit_) return;
    // Stored even when there is no strip yet, because ShowBanner paints a new strip with it.
    bannerBackground_ = color;
    if (engine::Node* layer = bannerLayer_.Get())
        if (engine::Node* strip = layer->Find("Strip"))
            if (auto* image = strip->GetComponent<engine::Image>()) image->color = color;
}

void SandboxAdNetwork::ShowBanner(const std::string& unit) {
    // The empty test covers calls made before CreateBanner, when an empty unit would match the
    // initial bannerUnit_.
    if (unit != bannerUnit_ || bannerUnit_.empty()) return;
    bannerShown_ = true;
    engine::Node* layer = bannerLayer_.Get();
    if (!layer) {
        // A banner covers only its strip: the layer itself takes no taps.
        layer = SandboxOverlay::CreateLayer("SandboxBanner", {0, 0, 0, 0});
        layer->GetComponent<engine::Image>()->raycastTarget = false;
        engine::Node* strip = layer->AddChild("Strip");
        const bool bottom = bannerPosition_ == BannerPosition::BottomCenter;
        strip->SetAnchors({0, bottom ? 0.0f : 1.0f}, {1, bottom ? 0.0f : 1.0f});
        strip->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
        strip->SetSizeDelta({0, kBannerHeight});
        strip->SetAnchoredPosition({0, 0});
        strip->AddComponent<engine::Image>()->color = bannerBackground_;
        // The strip's pivot is on its screen edge: the creative sits in the middle of the strip.
        const engine::Vec2 middle{0, bottom ? kBannerHeight / 2 : -kBannerHeight / 2};
        SandboxOverlay::AddPanel(strip, "Creative", {640, 90}, middle, {0.85f, 0.85f, 0.88f, 1});
        SandboxOverlay::AddLabel(strip, "Text", "Sandbox banner advert", 30, {640, 90}, middle,
                                 {0.2f, 0.2f, 0.25f, 1});
        bannerLayer_ = layer;
    }
    // A layer that HideBanner switched off is kept and reused, so it has to be switched on again
    // here.
    layer->SetActive(true);
}

void SandboxAdNetwork::HideBanner(const std::string& unit) {
    if (unit != bannerUnit_) return;
    bannerShown_ = false;
    if (engine::Node* layer = bannerLayer_.Get()) layer->SetActive(false);
}

// A strip returned here need not be visible, since HideBanner deactivates the layer without
// destroying it; IsBannerShown tells the two cases apart.
engine::Node* SandboxAdNetwork::BannerStrip() const {
    engine::Node* layer = bannerLayer_.Get();
    return layer ? layer->Find("Strip") : nullptr;
}

bool SandboxAdNetwork::IsBannerShown() const {
    return bannerShown_;
}
