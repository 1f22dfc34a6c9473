/*
 * Connects the scene to the survey service. Awake reads the settings and configures the service,
 * Start registers the listeners and asks for a placement, and the answer is kept for ShowSurvey,
 * which opens the wall only if that placement says it is available. Closing the wall asks for the
 * placement again. When the token or the placement id is missing, Start does nothing, so no
 * placement arrives through the listeners and ShowSurvey only logs.
 */
#include "services/SDKSurveyWall.h"

#include "engine/core/Log.h"
#include "foundation/MDebug.h"
#include "platform/Device.h"
#include "platform/SandboxSurveyService.h"
#include "platform/Settings.h"

// A copy is a new wall: no placement heard yet.
SDKSurveyWall::SDKSurveyWall(const SDKSurveyWall& other)
    : ComponentOf<SDKSurveyWall>(other),
      TAG(other.TAG),
      placementId(other.placementId),
      testButton(other.testButton) {}

void SDKSurveyWall::Awake() {
    // Only the exact text "true" shows the button; a missing setting or "True" hides it. This
    // comes before the early return below, so the button follows its own setting alone.
    if (engine::Node* button = testButton.Get()) button->SetActive(Settings::Get(kTestButtonKey) == "true");
    const std::string token = Settings::Get(kApiTokenKey);
    placementId = Settings::Get(kPlacementKey);
    if (token.empty() || placementId.empty()) {
        engine::Log::Info(
            "survey wall: no survey.apiToken or survey.placementId in the settings; it stays off");
        return;
    }
    auto& service = SandboxSurveyService::Instance();
    service.Configure(token);
    service.SetDebug(true);
    service.SetUserId(Device::UniqueIdentifier());
    configured_ = true;
}

void SDKSurveyWall::Start() {
    if (!configured_) return;
    // The listeners are handed to the service and may be called after this component is gone. Each
    // holds a handle instead of a raw pointer and does nothing once the handle gives null.
    engine::Handle<SDKSurveyWall> self(this);
    SandboxSurveyService::Listeners listeners;
    listeners.onPlacementReady = [self](const SurveyPlacement& p) {
        if (auto* wall = self.Get()) wall->OnPlacementReady(p);
    };
    listeners.onRewardReceived = [self](const SurveyReward& r) {
        if (auto* wall = self.Get()) wall->OnRewardReceived(r);
    };
    listeners.onSurveyWallOpened = [self] {
        if (auto* wall = self.Get()) wall->OnSurveyWallOpened();
    };
    listeners.onSurveyWallDismissed = [self] {
        if (auto* wall = self.Get()) wall->OnSurveyWallDismissed();
    };
    // The listeners go in before the request, so its answer finds them in place.
    SandboxSurveyService::Instance().SetListeners(std::move(listeners));
    SandboxSurveyService::Instance().RequestPlacement(placementId);
}

void SDKSurveyWall::OnPlacementReady(const SurveyPlacement& placement) {
    surveyPlacement = placement;
}

void SDKSurveyWall::ShowSurvey() {
    // Empty until the first placement arrives, which counts as not available.
    const bool available = surveyPlacement && surveyPlacement->isSurveyWallAvailable;
    MDebug::Log(TAG + "ShowSurvey isSurveyWallAvailable: " + (available ? "True" : "False"));
    if (available) SandboxSurveyService::Instance().ShowSurveyWall(placementId);
}

void SDKSurveyWall::ClickTestButton() {
    // The button hides on the first press, even if no wall opens.
    if (engine::Node* button = testButton.Get()) button->SetActive(false);
    ShowSurvey();
}

void SDKSurveyWall::OnRewardReceived(const SurveyReward& reward) {
    MDebug::Log(TAG + "You've earned " + std::to_string(reward.rewardAmount) + " " + reward.currencyName +
                ". " + reward.transactionIdentifier);
}

void SDKSurveyWall::OnSurveyWallOpened() {
    MDebug::Log(TAG + "OnSurveyWallOpened");
}

void SDKSurveyWall::OnSurveyWallDismissed() {
    MDebug::Log(TAG + "OnSurveyWallDismissed");
    // The stored placement dates from before this visit. It stays in use until the new answer
    // replaces it in OnPlacementReady.
    SandboxSurveyService::Instance().RequestPlacement(placementId);
}
