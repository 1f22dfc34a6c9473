#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "platform/SurveyPlacement.h"
#include "platform/SurveyReward.h"

namespace engine {
class Context;
}

// The sandbox of a paid-survey service, with the shape of a real survey SDK: configure it with
// the API token, give it a user id, request a placement and hear it is ready, show its survey
// wall (a full-screen layer above the game with one sample survey and a close button), and
// hear the wall opened, a reward received and the wall dismissed, in that order.
//
// A placement is available when the token and the placement id are 32 hexadecimal digits each,
// as real ones are. Neither value ever reaches the log: the service's debug lines name the
// placement by its code only.
//
// Main thread only: answers come from a per-frame hook, never from inside a call of the game.
class SandboxSurveyService {
public:
    struct Listeners {
        std::function<void(const SurveyPlacement&)> onPlacementReady;
        std::function<void(const SurveyReward&)> onRewardReceived;
        std::function<void()> onSurveyWallOpened;
        std::function<void()> onSurveyWallDismissed;
    };
    // Seconds from a placement request to its answer.
    static constexpr double kLatency = 0.3;
    // What the sample survey pays.
    static constexpr int kSurveyReward = 30;
    static constexpr const char* kCurrency = "Coins";

    // The service of the current game context.
    static SandboxSurveyService& Instance();
    // Each game context makes its own.
    static void Install(engine::Context& context);

    void Configure(std::string apiToken) { apiToken_ = std::move(apiToken); }
    void SetDebug(bool debug) { debug_ = debug; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& UserId() const { return userId_; }
    void SetListeners(Listeners listeners) { listeners_ = std::move(listeners); }

    void RequestPlacement(const std::string& placementId);
    // Shows the wall of a placement that is available; false (nothing shown) otherwise.
    bool ShowSurveyWall(const std::string& placementId);
    bool IsShowing() const { return wall_.Get() != nullptr; }
    engine::Node* Wall() const { return wall_.Get(); }
    // The wall's buttons: finish the sample survey (reward, then the wall closes), or close it.
    void ClickCompleteSurvey();
    void ClickClose();

    static bool IsWellFormedKey(const std::string& key);

    SandboxSurveyService(const SandboxSurveyService&) = delete;
    SandboxSurveyService& operator=(const SandboxSurveyService&) = delete;

private:
    // One per game context, which makes it and ends it.
    friend class engine::Context;
    SandboxSurveyService();
    ~SandboxSurveyService();
    void Update();
    SurveyPlacement PlacementFor(const std::string& placementId) const;
    void Dismiss();
    void Debug(const std::string& line) const;

    std::string apiToken_;
    std::string userId_;
    bool debug_ = false;
    Listeners listeners_;
    std::optional<std::string> requested_;
    double answerAt_ = 0;
    std::string showingPlacement_;
    engine::Handle<engine::Node> wall_;
    int64_t transactions_ = 0;
    int hook_ = 0;
};
