#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "platform/SurveyPlacement.h"
#include "platform/SurveyReward.h"

// The game's side of the paid-survey service: configures it with the API token of the settings
// ("survey.apiToken"), asks for the placement of the settings ("survey.placementId") and shows
// its survey wall when the scene's test button is pressed. No game screen offers the wall, and
// nothing is granted in the game for a survey. Neither the token nor the placement id is ever
// written to a log line.
class SDKSurveyWall : public engine::ComponentOf<SDKSurveyWall> {
public:
    static constexpr const char* kApiTokenKey = "survey.apiToken";
    static constexpr const char* kPlacementKey = "survey.placementId";
    // "true" shows the test button.
    static constexpr const char* kTestButtonKey = "survey.testButton";

    // Put in front of its debug lines.
    std::string TAG = "SDKSurveyWall: ";
    std::string placementId;
    std::optional<SurveyPlacement> surveyPlacement;
    engine::Handle<engine::Node> testButton;

    SDKSurveyWall() = default;
    SDKSurveyWall(const SDKSurveyWall& other);

    void RemapRefs(const engine::RefMap& map) override { map.Remap(testButton); }

    void ShowSurvey();
    void ClickTestButton();

    void OnPlacementReady(const SurveyPlacement& placement);
    void OnRewardReceived(const SurveyReward& reward);
    void OnSurveyWallOpened();
    void OnSurveyWallDismissed();

protected:
    void Awake() override;
    void Start() override;

private:
    bool configured_ = false;
};
