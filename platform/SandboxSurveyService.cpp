/*
 * Plays a paid-survey provider inside the game. A placement request only records the id and a due
 * time; the per-frame hook judges it later and tells the listener. Opening the wall runs the same
 * check again, so it depends on the token and user id held at that moment and needs no earlier
 * request. Both wall buttons end in one dismissal, which clears the wall's state before reporting
 * it.
 */
#include "platform/SandboxSurveyService.h"

#include <cctype>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "platform/SandboxOverlay.h"

namespace {

constexpr engine::Color kBackdrop{0.05f, 0.08f, 0.12f, 0.92f};
constexpr engine::Color kSheet{0.95f, 0.96f, 0.98f, 1};
constexpr engine::Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr engine::Color kAction{0.16f, 0.55f, 0.32f, 1};
constexpr engine::Color kButton{0.45f, 0.45f, 0.5f, 1};

// What the service calls the sandbox's one placement in its own lines: not a word of the id.
constexpr const char* kPlacementCode = "SBX-WALL";

}  // namespace

void SandboxSurveyService::Install(engine::Context& context) {
    context.Install<SandboxSurveyService>();
}

SandboxSurveyService& SandboxSurveyService::Instance() {
    return engine::Context::Current().Get<SandboxSurveyService>();
}

SandboxSurveyService::SandboxSurveyService() {
    hook_ = engine::Runtime::Instance().AddHook(
        engine::Runtime::Phase::PreUpdate, [this] { Update(); }, 103);
}

SandboxSurveyService::~SandboxSurveyService() {
    // The hook's lambda holds a bare this, so it must be gone before the service is.
    engine::Runtime::Instance().RemoveHook(hook_);
}

bool SandboxSurveyService::IsWellFormedKey(const std::string& key) {
    if (key.size() != 32) return false;
    // The cast below matters: isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

void SandboxSurveyService::Debug(const std::string& line) const {
    if (debug_) engine::Log::Info("SandboxSurveyService: " + line);
}

SurveyPlacement SandboxSurveyService::PlacementFor(const std::string& placementId) const {
    SurveyPlacement placement;
    placement.identifier = placementId;
    placement.currencyName = kCurrency;
    // Only the first failed check is reported: with a malformed token and an empty user id, the
    // message names the token.
    if (!IsWellFormedKey(apiToken_)) {
        placement.errorMessage = "the API token is not valid";
    } else if (!IsWellFormedKey(placementId)) {
        placement.errorMessage = "no such placement";
    } else if (userId_.empty()) {
        placement.errorMessage = "no user id";
    } else {
        placement.isSurveyWallAvailable = true;
        placement.placementCode = kPlacementCode;
        placement.minPayoutInCurrency = kSurveyReward;
        placement.maxPayoutInCurrency = kSurveyReward;
        // The wall's offer label spells out the same range as "2-5 min", so change both together.
        placement.minSurveyLength = 2;
        placement.maxSurveyLength = 5;
    }
    return placement;
}

void SandboxSurveyService::RequestPlacement(const std::string& placementId) {
    // There is room for one request. A second one before the answer replaces the first and
    // restarts the wait: asked at 10.0 and again at 10.2, the single answer comes on the first
    // frame at or after 10.5.
    requested_ = placementId;
    answerAt_ = engine::Time::UnscaledTime() + kLatency;
}

void SandboxSurveyService::Update() {
    if (!requested_ || engine::Time::UnscaledTime() < answerAt_) return;
    const SurveyPlacement placement = PlacementFor(*requested_);
    // Cleared before the listener runs, so a new request made from inside the callback survives
    // and is answered on a later frame.
    requested_.reset();
    Debug(placement.isSurveyWallAvailable ? "placement " + placement.placementCode + " ready"
                                          : "placement not available: " + placement.errorMessage);
    if (listeners_.onPlacementReady) listeners_.onPlacementReady(placement);
}

bool SandboxSurveyService::ShowSurveyWall(const std::string& placementId) {
    if (IsShowing() || !PlacementFor(placementId).isSurveyWallAvailable) return false;
    showingPlacement_ = placementId;
    engine::Node* layer = SandboxOverlay::CreateLayer("SandboxSurveyWall", kBackdrop);
    wall_ = layer;
    SandboxOverlay::AddPanel(layer, "Sheet", {600, 700}, {0, 0}, kSheet);
    SandboxOverlay::AddLabel(layer, "Title", "Survey wall (sandbox)", 44, {560, 70}, {0, 270}, kInk);
    SandboxOverlay::AddLabel(
        layer, "Offer", "Sample survey, " + std::to_string(kSurveyReward) + " " + kCurrency + ", 2-5 min", 30,
        {560, 60}, {0, 120}, kInk);
    engine::Button* complete = SandboxOverlay::AddButton(layer, "BtnCompleteSurvey", "Complete survey",
                                                         {380, 100}, {0, -60}, kAction);
    complete->onClick.AddListener([this] { ClickCompleteSurvey(); });
    engine::Button* close =
        SandboxOverlay::AddButton(layer, "BtnClose", "Close", {240, 90}, {0, -220}, kButton);
    close->onClick.AddListener([this] { ClickClose(); });
    Debug("survey wall opened");
    if (listeners_.onSurveyWallOpened) listeners_.onSurveyWallOpened();
    return true;
}

void SandboxSurveyService::ClickCompleteSurvey() {
    if (!IsShowing()) return;
    SurveyReward reward;
    reward.rewardAmount = kSurveyReward;
    reward.currencyName = kCurrency;
    // Incremented before use, so the first id ends in 1. The counter lives in this object and
    // starts over with each new service.
    reward.transactionIdentifier = "SBX-SURVEY-" + std::to_string(++transactions_);
    reward.placementIdentifier = showingPlacement_;
    // Sent while the wall is still up, so the listener hears of the reward before the dismissal.
    if (listeners_.onRewardReceived) listeners_.onRewardReceived(reward);
    Dismiss();
}

void SandboxSurveyService::ClickClose() {
    if (IsShowing()) Dismiss();
}

void SandboxSurveyService::Dismiss() {
    if (engine::Node* wall = wall_.Get()) engine::Node::Destroy(wall);
    // With the handle emptied before the listener is told, IsShowing is already false and the
    // callback can open a wall again.
    wall_ = {};
    showingPlacement_.clear();
    Debug("survey wall dismissed");
    if (listeners_.onSurveyWallDismissed) listeners_.onSurveyWallDismissed();
}
