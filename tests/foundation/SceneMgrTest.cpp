/*
 * Drives SceneMgr through screen switches, deferred loading, scale factors, the waiting overlay
 * and the circle transition. The fixture builds the root nodes and registers three screen
 * templates that count their builds, so a test can tell a kept screen from a new one. Each screen
 * carries a Listener, which shows whether its bus registration outlives a switch. Tests read the
 * manager's shared state through SceneMgr's accessors and move time on by hand.
 */
#include <map>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/resources/Templates.h"
#include "foundation/CircleDialog.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/WaitingDialog.h"
#include "tests/support/GameTest.h"

namespace {

// Counts the events it hears, the way a screen's component listens on the bus.
class Listener : public engine::ComponentOf<Listener> {
public:
    int heard = 0;
    void Hear() { ++heard; }

protected:
    // The bus is handed this component's pointer, so the registration has to be dropped once its
    // screen is left.
    void Awake() override { DispatcherMgr::On("Ping", this, &Listener::Hear); }
};

class SceneMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        engine::Node* save = canvas->AddChild("SaveNode");
        // With this node inactive, whatever is parked beneath it is inactive in the hierarchy too.
        save->SetActive(false);
        SceneMgr::SetRoots(save, canvas->AddChild("MainRoot"), canvas->AddChild("TopRoot"));
        SceneMgr::SetBasicValues(canvas);
        for (const char* name : {"MapScene", "GameScene", "ChallengeScene"}) {
            // The name is captured by value because the loop variable changes; the literal it
            // points to lives on. The builder also uses the fixture's counter, so it may run only
            // while the fixture exists.
            engine::Templates::Register(name, [this, name] {
                ++builds[name];
                auto screen = engine::Node::Create(name);
                screen->AddComponent<Listener>();
                return screen;
            });
        }
    }
    engine::Node* Current() { return SceneMgr::pParam().objCurScene.Get(); }
    std::map<std::string, int> builds;
};

TEST_F(SceneMgrTest, TheMapIsKeptWhileALevelIsPlayedAndComesBackAsTheSameObject) {
    SceneMgr::LoadScene("MapScene", true, nullptr, 1);
    engine::Node* map = Current();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(SceneMgr::sCurSceneName(), "MapScene(Clone)");

    SceneMgr::LoadScene("GameScene", false);
    // A handle, not a pointer, because this screen is expected to be destroyed later. The map is
    // expected to survive, so its raw pointer can be compared again.
    engine::Handle<engine::Node> levelHandle(Current());
    EXPECT_EQ(SceneMgr::sCurSceneName(), "GameScene(Clone)");
    // The map is parked rather than destroyed: it moves beneath the save node, its own active flag
    // is cleared, and it is listed under the template name without "(Clone)".
    EXPECT_EQ(map->Parent(), SceneMgr::tfSaveNode().Get());
    EXPECT_FALSE(map->ActiveSelf());
    EXPECT_EQ(SceneMgr::dictScene().count("MapScene"), 1u);

    SceneMgr::LoadScene("MapScene", true);
    AdvanceFrames(1);
    EXPECT_EQ(Current(), map) << "the kept map returns, not a new one";
    EXPECT_TRUE(map->ActiveInHierarchy());
    EXPECT_EQ(map->Parent(), SceneMgr::tfMainRoot().Get());
    EXPECT_FALSE(levelHandle.IsAlive()) << "the level screen is destroyed";

    SceneMgr::LoadScene("GameScene", false);
    // Two visits to the level give two builds, while two loads of the map give one.
    EXPECT_EQ(builds["GameScene"], 2) << "level screens are made anew";
    EXPECT_EQ(builds["MapScene"], 1);
}

TEST_F(SceneMgrTest, EverySwitchDropsTheBusRegistrationsOfTheScreenLeft) {
    SceneMgr::LoadScene("MapScene");
    auto* oldListener = Current()->GetComponent<Listener>();
    // The first event proves that the handler was registered; otherwise an unchanged count after
    // the switch would prove nothing.
    DispatcherMgr::Emit("Ping");
    EXPECT_EQ(oldListener->heard, 1);
    SceneMgr::LoadScene("GameScene", false);
    auto* newListener = Current()->GetComponent<Listener>();
    DispatcherMgr::Emit("Ping");
    EXPECT_EQ(oldListener->heard, 1) << "the old screen's handler was dropped";
    EXPECT_EQ(newListener->heard, 1) << "the new screen registered when it was created";
}

TEST_F(SceneMgrTest, ADeferredSwitchWaitsForAProgressOfExactlyOne) {
    SceneMgr::LoadScene("ChallengeScene");
    engine::Node* old = Current();
    std::vector<float> reported;
    // With a progress callback the switch is put off: the incoming screen waits in objNewScene
    // while the old one stays current.
    SceneMgr::LoadScene(
        "MapScene", true, [&](const std::string&, float p) { reported.push_back(p); }, 1);
    engine::Node* incoming = SceneMgr::pParam().objNewScene.Get();
    EXPECT_EQ(incoming->SiblingIndex(), 0) << "the new screen is drawn beneath the old one";
    // Values on both sides of 1 are tried. Since 1.02 does not switch either, the condition is
    // equality and not "at least 1".
    for (float p : {0.3f, 0.99f, 1.02f}) {
        SceneMgr::SetProgress("loading", p);
        EXPECT_EQ(Current(), old) << "progress " << p;
    }
    SceneMgr::SetProgress("loading", 1.0f);
    EXPECT_EQ(Current(), incoming);
    EXPECT_TRUE(SceneMgr::pParam().bLoadOver);
    SceneMgr::SetProgress("loading", 1.0f);  // a second report does not switch again
    // The callback hears all five reports, including those that cause no switch and the one after
    // it.
    EXPECT_EQ(reported, (std::vector<float>{0.3f, 0.99f, 1.02f, 1.0f, 1.0f}));
    EXPECT_EQ(SceneMgr::pParam().nEffAni, 1);
}

TEST_F(SceneMgrTest, AMissingTemplateIsLoggedAndYieldsNone) {
    EXPECT_EQ(SceneMgr::AddNode("Prefab/NoSuchDialog"), nullptr);
    EXPECT_TRUE(LogContains("load res error file:Prefab/NoSuchDialog"));
}

TEST_F(SceneMgrTest, ScaleFactorsFollowTheVisibleArea) {
    struct Case {
        engine::Vec2 visible;
        float x, y, min, max;
    } cases[] = {
        {{720, 1280}, 1, 1, 1, 1},
        {{1080, 1280}, 1.5f, 1, 1, 1.5f},
        {{720, 1600}, 1, 1.25f, 1, 1.25f},
        {{540, 960}, 0.75f, 0.75f, 0.75f, 0.75f},
    };
    // The factors are relative to 720 x 1280: a width of 1080 gives 1080 / 720 = 1.5 and a height
    // of 1600 gives 1600 / 1280 = 1.25. SetBasicValues must run after each size change to pick it
    // up, and it accepts a null canvas.
    for (auto& c : cases) {
        engine::Screen::SetVisibleSize(c.visible);
        SceneMgr::SetBasicValues(nullptr);
        EXPECT_FLOAT_EQ(SceneMgr::width(), c.visible.x);
        EXPECT_FLOAT_EQ(SceneMgr::scale().x, c.x);
        EXPECT_FLOAT_EQ(SceneMgr::scale().y, c.y);
        EXPECT_FLOAT_EQ(SceneMgr::scale().min, c.min);
        EXPECT_FLOAT_EQ(SceneMgr::scale().max, c.max);
    }
}

TEST_F(SceneMgrTest, AWaitClosedWithinItsShowTimeNeverShowsTheSpinner) {
    WaitingDialog* waiting = SceneMgr::OpenWaiting(30, 1, nullptr);
    ASSERT_NE(waiting, nullptr);
    engine::Node* spinner = waiting->tfRoot.Get();
    EXPECT_EQ(waiting->GetNode()->Parent(), SceneMgr::tfTopRoot().Get());
    // Fifty frames are about 0.83 s, still short of the 1 s show time.
    for (int i = 0; i < 50; ++i) {
        AdvanceFrames(1);
        ASSERT_FALSE(spinner->ActiveInHierarchy()) << "frame " << i;
    }
    SceneMgr::CloseWaiting();
    // Runs well past the show time, so a delay still pending after the close would reveal the
    // spinner here.
    Advance(2);
    EXPECT_FALSE(spinner->ActiveInHierarchy());
    EXPECT_FALSE(waiting->GetNode()->ActiveSelf());
}

TEST_F(SceneMgrTest, AWaitShowsAfterItsShowTimeAndEndsByItselfAndTheOverlayIsReused) {
    bool ended = false;
    WaitingDialog* waiting = SceneMgr::OpenWaiting(2, 1, [&] { ended = true; });
    Advance(1.1);
    EXPECT_TRUE(waiting->tfRoot->ActiveInHierarchy());
    EXPECT_GT(waiting->imgMask->color.a, 0);
    // Now 3.1 s in all, which is past the 2 s limit even if that were counted from the moment the
    // spinner appeared.
    Advance(2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(waiting->GetNode()->ActiveSelf());
    EXPECT_EQ(SceneMgr::OpenWaiting(30, 1, nullptr), waiting) << "created once, then reused";
}

TEST_F(SceneMgrTest, TheCircleCoversThenUncoversAndCloseWithoutOneDoesNothing) {
    bool closed = false;
    // No circle is open, so the callback is not called either, even after the time an uncovering
    // would take.
    SceneMgr::CloseCircle([&] { closed = true; });
    Advance(1.5);
    EXPECT_FALSE(closed);

    bool covered = false;
    SceneMgr::OpenCircle([&] { covered = true; });
    CircleDialog* circle = SceneMgr::pCircle().Get();
    ASSERT_NE(circle, nullptr);
    Advance(0.5);
    // Halfway through, the slider lies strictly between its ends; it reaches 0 when the screen is
    // fully covered.
    float half = circle->_ma->GetFloat("_Slider");
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 800);
    Advance(0.6);
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(circle->_ma->GetFloat("_Slider"), 0);

    SceneMgr::CloseCircle([&] { closed = true; });
    Advance(1.1);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(SceneMgr::pCircle().IsAlive()) << "the circle destroys itself after uncovering";
}

}  // namespace

namespace {

// Both loads lack a progress callback and so switch at once. The report that follows must not run
// a second switch, which could treat the map as the screen being left.
TEST_F(SceneMgrTest, AScreenSwitchedToAtOnceSurvivesItsOwnFinishedProgressReport) {
    SceneMgr::LoadScene("GameScene", true);
    SceneMgr::LoadScene("MapScene", true);
    engine::Handle<engine::Node> map(Current());
    // A map built fresh reports its loading as done; the switch is over already.
    SceneMgr::SetProgress("100%", 1.0f);
    // A frame passes before the check, so a destruction put off until later in the frame would
    // show.
    AdvanceFrames(1);
    ASSERT_TRUE(map.IsAlive());
    EXPECT_EQ(Current(), map.Get());
    EXPECT_TRUE(map->ActiveSelf());
    EXPECT_EQ(SceneMgr::sCurSceneName(), "MapScene(Clone)");
}

}  // namespace
