/*
 * Drives the survey wall component in a small hand-built scene against the sandbox survey service,
 * and judges it by its log lines, its placement field and whether a wall is showing. Settings have
 * to be in place before Start, which builds the scene, attaches it to the running root and waits
 * long enough for the service to answer. After that a tap or a direct call asks for the wall.
 * Cases in a loop go through RestartGame, so that no settings or service state carry over.
 */
#include "services/SDKSurveyWall.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/MDebug.h"
#include "platform/SandboxSurveyService.h"
#include "platform/Settings.h"
#include "tests/support/GameTest.h"

namespace {

// Both keys are 32 hexadecimal digits. The token mixes lower and upper case, so the check on it
// has to accept either.
constexpr const char* kToken = "0123456789abcdef0123456789ABCDEF";
constexpr const char* kPlacement = "fedcba9876543210fedcba9876543210";

class SDKSurveyWallTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MDebug::enable() = true;
    }
    // A new run of the game: no settings, a fresh survey service.
    void RestartGame() {
        // The old scene is released before RestartProcess replaces the context it was built in;
        // TearDown keeps the same order.
        scene_.reset();
        RestartProcess();
        MDebug::enable() = true;
    }
    void TearDown() override {
        scene_.reset();
        GameTest::TearDown();
    }

    // The wall and its test button as the first screen has them.
    SDKSurveyWall* Start() {
        scene_ = engine::Node::Create("Scene");
        scene_->SetSizeDelta({720, 1280});
        auto button = engine::Node::Create("BtnSurveyTest");
        button->SetSizeDelta({170, 70});
        button->SetLocalPosition({-255, 560, 0});
        button->AddComponent<engine::Image>();
        auto* click = button->AddComponent<engine::Button>();
        button->SetParent(scene_.get(), false);
        // The button starts hidden, so finding it active after Start means the wall read
        // kTestButtonKey and showed it.
        button->SetActive(false);
        auto* wall = scene_->AddComponent<SDKSurveyWall>();
        wall->testButton = button.get();
        // A bare pointer that owns nothing: it is good only while the scene holds the button, and
        // after RestartGame it must not be used until Start has set it again.
        button_ = button.get();
        // The listener keeps a handle instead of the wall's pointer, so a press does nothing once
        // Get() returns null.
        engine::Handle<SDKSurveyWall> handle(wall);
        click->onClick.AddListener([handle] {
            if (auto* w = handle.Get()) w->ClickTestButton();
        });
        // The scene joins the root last, so testButton and the listener are in place before any
        // frame runs.
        scene_->SetParent(engine::Runtime::Instance().Root(), false);
        // The extra 0.05 s carries the clock past the service's delay, so a requested placement
        // has arrived when Start returns.
        Advance(SandboxSurveyService::kLatency + 0.05);
        return wall;
    }
    // Where each fragment first appears in the log, in order; -1 when missing.
    std::vector<int> Positions(const std::vector<std::string>& fragments) const {
        std::vector<int> at;
        for (const auto& f : fragments) {
            int found = -1;
            for (std::size_t i = 0; i < LogLines().size(); ++i)
                if (LogLines()[i].find(f) != std::string::npos) {
                    found = static_cast<int>(i);
                    // Stopping at the first match means a notification logged twice is placed by
                    // its earliest line.
                    break;
                }
            at.push_back(found);
        }
        return at;
    }
    // Not even a part: no four characters in a row of either key.
    void ExpectSecretsNeverLogged() const {
        // A 32-character key gives 29 overlapping pieces, from offset 0 to 28. Adding 4 on the
        // left, instead of subtracting it from the unsigned size, keeps the bound from wrapping
        // for a shorter string.
        for (const std::string secret : {kToken, kPlacement})
            for (std::size_t at = 0; at + 4 <= secret.size(); ++at)
                for (const auto& line : LogLines())
                    EXPECT_EQ(line.find(secret.substr(at, 4)), std::string::npos) << line;
    }

    std::shared_ptr<engine::Node> scene_;
    engine::Node* button_ = nullptr;
};

TEST_F(SDKSurveyWallTest, TheTestButtonOpensTheWallAndTheFourNotificationsComeInOrder) {
    Settings::Set(SDKSurveyWall::kApiTokenKey, kToken);
    Settings::Set(SDKSurveyWall::kPlacementKey, kPlacement);
    Settings::Set(SDKSurveyWall::kTestButtonKey, "true");
    auto* wall = Start();
    ASSERT_TRUE(button_->ActiveInHierarchy()) << "the setting shows the test button";
    ASSERT_TRUE(wall->surveyPlacement);
    EXPECT_TRUE(wall->surveyPlacement->isSurveyWallAvailable);
    EXPECT_FALSE(SandboxSurveyService::Instance().UserId().empty());

    // The tap goes through the listener wired in Start, so this covers the button as well as
    // ClickTestButton.
    ASSERT_NE(Tap(button_), nullptr);
    EXPECT_FALSE(button_->ActiveSelf()) << "pressed once, the test button hides";
    engine::Node* shown = SandboxSurveyService::Instance().Wall();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(Tap(shown->Find("BtnCompleteSurvey")), nullptr);
    EXPECT_FALSE(SandboxSurveyService::Instance().IsShowing());
    const std::vector<int> at = Positions(
        {"SDKSurveyWall: ShowSurvey isSurveyWallAvailable: True", "SDKSurveyWall: OnSurveyWallOpened",
         "SDKSurveyWall: You've earned 30 Coins. SBX-SURVEY-1", "SDKSurveyWall: OnSurveyWallDismissed"});
    // Sorting alone would not notice a missing first line: positions -1, 3, 4, 5 are in order.
    // Each position is therefore checked before the order is.
    for (int p : at) EXPECT_GE(p, 0) << ::testing::PrintToString(LogLines());
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << ::testing::PrintToString(at);

    // Dismissed, the placement is asked for again and the wall can open once more.
    wall->surveyPlacement.reset();
    // The test has emptied the field itself, so a placement found after this wait must come from a
    // new answer and not from the one Start waited for.
    Advance(SandboxSurveyService::kLatency + 0.05);
    ASSERT_TRUE(wall->surveyPlacement);
    // The test button hid itself after its one press, so the second opening is asked for directly.
    wall->ShowSurvey();
    ASSERT_TRUE(SandboxSurveyService::Instance().IsShowing());
    Tap(SandboxSurveyService::Instance().Wall()->Find("BtnClose"));
    EXPECT_FALSE(SandboxSurveyService::Instance().IsShowing());
    EXPECT_FALSE(LogContains("SBX-SURVEY-2")) << "closing pays nothing";
    ExpectSecretsNeverLogged();
}

TEST_F(SDKSurveyWallTest, TheWallIsShownOnlyWhenThePlacementIsAvailable) {
    struct Case {
        const char* name;
        const char* token;
        const char* placement;
        // False leaves the setting absent instead of storing a value that means off.
        bool buttonSetting;
    } cases[] = {
        {"token too short", "0123", kPlacement, true},
        {"token not hexadecimal", "0123456789abcdef0123456789abcdeZ", kPlacement, true},
        {"placement malformed", kToken, "placement-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartGame();
        ClearLog();
        Settings::Set(SDKSurveyWall::kApiTokenKey, c.token);
        Settings::Set(SDKSurveyWall::kPlacementKey, c.placement);
        if (c.buttonSetting) Settings::Set(SDKSurveyWall::kTestButtonKey, "true");
        auto* wall = Start();
        EXPECT_EQ(button_->ActiveSelf(), c.buttonSetting);
        ASSERT_TRUE(wall->surveyPlacement);
        // Malformed keys still produce a placement object and only its flag is false, whereas
        // absent settings leave surveyPlacement empty.
        EXPECT_FALSE(wall->surveyPlacement->isSurveyWallAvailable);
        // Calling the handler directly lets the case with the hidden button take the same path as
        // the other two.
        wall->ClickTestButton();
        EXPECT_TRUE(LogContains("SDKSurveyWall: ShowSurvey isSurveyWallAvailable: False"));
        EXPECT_FALSE(SandboxSurveyService::Instance().IsShowing());
        EXPECT_FALSE(LogContains("OnSurveyWallOpened"));
        for (const auto& line : LogLines()) EXPECT_EQ(line.find(c.token), std::string::npos) << line;
        // The scene is destroyed and given a frame while its context is still running, before the
        // next case restarts the game.
        engine::Node::Destroy(scene_.get());
        AdvanceFrames(1);
    }
}

TEST_F(SDKSurveyWallTest, WithoutSettingsTheWallStaysOffAndTheButtonHidden) {
    auto* wall = Start();
    EXPECT_FALSE(button_->ActiveSelf());
    EXPECT_TRUE(LogContains("survey wall: no survey.apiToken or survey.placementId in the settings"));
    EXPECT_FALSE(wall->surveyPlacement);
    // With no placement at all, ShowSurvey still has to log the same False line as for an
    // unavailable one, without reading through the empty field.
    wall->ShowSurvey();
    EXPECT_TRUE(LogContains("SDKSurveyWall: ShowSurvey isSurveyWallAvailable: False"));
    EXPECT_FALSE(SandboxSurveyService::Instance().IsShowing());
}

}  // namespace
