/*
 * Drives a button through the event system and checks what it reports: clicks to its listeners, a
 * message to the tutorial, a sound, and presses passed on to a scroll view behind it. The fixture
 * records clicks and tutorial messages in members, and reads sounds from the log. Other tests
 * cover the press animation, the disabled picture and the click punch, advancing time where an
 * animation has to run. A frame is advanced after setup wherever the button's start-up work
 * matters.
 */
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "tests/support/GameTest.h"
#include "widgets/MButton.h"

namespace {

class MButtonTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // An audio manager with an empty table: every sound it is asked for is logged as missing,
        // which tells the tests exactly which sounds were played.
        engine::Runtime::Instance().Root()->AddChild("Audio")->AddComponent<AudioMgr>();
        // Touches reach the tutorial through a named dispatcher message, so the fixture listens
        // for it just as the tutorial would.
        DispatcherMgr::On("TutorialsTouchButton", this, &MButtonTest::TouchButton);
    }
    void TouchButton() { ++tutorialTouches; }

    MButton* MakeButton(engine::Node* parent, engine::Vec2 pos = {}) {
        engine::Node* node = parent->AddChild("Button");
        node->SetSize({200, 80});
        node->SetLocalPosition({pos.x, pos.y, 0});
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<MButton>();
        // Every button made here adds itself to `clicks`, so tests can check which button reported
        // and how often.
        button->onClick.AddListener([this](MButton* b) { clicks.push_back(b); });
        return button;
    }
    // Counts over the whole log of the test, so the result never goes down; a silent click shows
    // as an unchanged number.
    int SoundsPlayed() const {
        int n = 0;
        for (auto& line : LogLines()) n += line.find("AudioMgr play not key:button") != std::string::npos;
        return n;
    }

    std::vector<MButton*> clicks;
    int tutorialTouches = 0;
};

TEST_F(MButtonTest, AClickTellsTheTutorialPlaysItsSoundAndReportsItself) {
    MButton* button = MakeButton(engine::Runtime::Instance().Root());
    AdvanceFrames(1);
    EXPECT_EQ(Tap(button->GetNode()), button->GetNode());
    EXPECT_EQ(clicks, (std::vector<MButton*>{button}));
    EXPECT_EQ(tutorialTouches, 1);
    EXPECT_EQ(SoundsPlayed(), 1);
    // Only the sound is turned off: the second tap still adds a click while the sound count stays
    // at 1.
    button->bPlaySound = false;
    Tap(button->GetNode());
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(SoundsPlayed(), 1);
}

TEST_F(MButtonTest, PressGrowsAndReleaseOrCancelShrinksBackAndReportsDownAndUp) {
    MButton* button = MakeButton(engine::Runtime::Instance().Root());
    // Set before the first frame, so the button already has the animation on when it starts.
    button->m_touchAni = true;
    int downs = 0, ups = 0;
    button->onDown.AddListener([&](MButton*) { ++downs; });
    button->onUp.AddListener([&](MButton*) { ++ups; });
    AdvanceFrames(1);
    auto& events = engine::EventSystem::Instance();
    // Each case ends the same press in its own way, so the growing and shrinking checks are
    // shared.
    struct Case {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"release",
         [&] {
             events.PointerUp({0, 0});
         }},
        {"cancel", [&] { events.CancelPointer(); }},
    };
    for (auto& c : cases) {
        events.PointerDown({0, 0});
        // 0.3 seconds is enough for the scale to reach 1.1, and again for it to return to 1.
        Advance(0.3);
        EXPECT_NEAR(button->GetNode()->LocalScale().x, 1.1f, 1e-4) << c.name;
        c.end();
        Advance(0.3);
        EXPECT_NEAR(button->GetNode()->LocalScale().x, 1.0f, 1e-4) << c.name;
    }
    EXPECT_EQ(downs, 2);
    // A cancelled press still reports up, so listeners get a matching up for each down. Only the
    // click is left out.
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks.size(), 1u) << "only the release clicks";
}

TEST_F(MButtonTest, ANonInteractableButtonNeitherClicksNorSoundsButADragOnItStillScrolls) {
    engine::Node* view = engine::Runtime::Instance().Root()->AddChild("View");
    view->SetSize({400, 400});
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask2D>();
    engine::Node* content = view->AddChild("Content");
    // Content 1200 high in a view of 400 leaves 800 units to scroll, plenty for the two upward
    // drags of 100 below.
    content->SetSize({400, 1200});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Starts at the top, since with clamped movement an upward drag from the bottom end would have
    // no room.
    scroll->SetNormalizedPosition({0, 1});
    MButton* button = MakeButton(content, {0, 400});
    AdvanceFrames(1);
    EXPECT_EQ(button->anotherPointDown.Get(), scroll) << "the scroll view behind takes the press too";

    // The link to the scroll view was found while the button could still be used, and it must go
    // on working after this.
    button->SetInteractable(false);
    engine::Vec2 onButton = button->GetNode()->TransformPoint({0, 0});
    Tap(button->GetNode());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(SoundsPlayed(), 0);
    EXPECT_EQ(tutorialTouches, 0);

    // Dragging has to scroll in both states: a disabled button must not block the list, and an
    // enabled one must not take the drag as a click.
    for (bool interactable : {false, true}) {
        button->SetInteractable(interactable);
        float before = content->LocalPosition().y;
        auto& events = engine::EventSystem::Instance();
        events.PointerDown(onButton);
        AdvanceFrames(1);
        // Ten steps of 10 units with a frame after each imitate a real drag. Of the 100 units,
        // more than 70 must reach the list, which leaves up to 30 for the drag threshold.
        for (int i = 1; i <= 10; ++i) {
            events.PointerMove({onButton.x, onButton.y + 10.0f * i});
            AdvanceFrames(1);
        }
        events.PointerUp({onButton.x, onButton.y + 100});
        AdvanceFrames(1);
        // The list follows the drag (less the threshold the pointer moved before it began).
        EXPECT_GT(content->LocalPosition().y - before, 70) << "interactable " << interactable;
        // The button has moved with the list, so the next press needs its new position.
        onButton = button->GetNode()->TransformPoint({0, 0});
    }
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
}

TEST_F(MButtonTest, TheImageTransitionShowsTheDisabledPictureAtOnce) {
    MButton* button = MakeButton(engine::Runtime::Instance().Root());
    button->m_Transition = MButton::Transition::Image;
    button->spNormal = std::make_shared<engine::Sprite>();
    button->spNormal->name = "btn_on";
    button->spDisabled = std::make_shared<engine::Sprite>();
    button->spDisabled->name = "btn_off";
    auto* image = button->GetNode()->GetComponent<engine::Image>();
    button->SetInteractable(false);
    // No frame is advanced after SetInteractable, so the picture has to change within the call.
    EXPECT_EQ(image->sprite->name, "btn_off");
    // The disabled image also stops being a target for the pointer.
    EXPECT_FALSE(image->raycastTarget);
    button->SetInteractable(true);
    EXPECT_EQ(image->sprite->name, "btn_on");
}

TEST_F(MButtonTest, QuickClicksRestartThePunchFromTheRememberedScale) {
    MButton* button = MakeButton(engine::Runtime::Instance().Root());
    button->m_Transition = MButton::Transition::Press1;
    // A scale other than 1 shows that the punch returns to the button's own scale and not to a
    // fixed one. It must be set before the frame in which Start stores it.
    button->GetNode()->SetLocalScale({1.5f, 1.5f, 1});
    AdvanceFrames(1);  // Start remembers the placement
    // Each tap comes 0.05 seconds after the last, while the punch is still running. If a restart
    // took the squeezed scale as its base, the button would end below 1.5.
    for (int i = 0; i < 3; ++i) {
        Tap(button->GetNode());
        Advance(0.05);
        EXPECT_LT(button->GetNode()->LocalScale().x, 1.5f) << "the punch squeezes";
    }
    // Long enough for the last punch to finish.
    Advance(0.5);
    EXPECT_NEAR(button->GetNode()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(button->GetNode()->LocalScale().y, 1.5f, 1e-4);
    EXPECT_EQ(clicks.size(), 3u);
}

}  // namespace
