/*
 * Feeds pointer and SDL mouse input into the event system and checks which node handlers are
 * called, in which order, and how Button and EventTrigger react. The dispatch tests build a small
 * node tree whose handlers append "Name.kind" to the shared log `events`; comparing the whole log
 * also catches calls that should not happen. Positions are canvas units with the origin at the
 * centre, and a box is centred on its position, so one 100 wide at 0 reaches from -50 to 50.
 * PointerDown, PointerMove and PointerUp dispatch at once, while mouse motion sent through
 * HandleSdlEvent waits for a frame or for the next button event. Cases that differ only in input
 * or setup sit in tables that drive parameterised tests.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/engine/EventSystemFixture.h"

using engine::CanvasGroup;
using engine::Node;
using engine::PointerEventKind;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

// A press handler "Button" inside a drag handler "List", both at the origin.
class DispatchTest : public EventSystemTest {
protected:
    // The base SetUp has to run first because it creates the canvas the boxes hang from. The list
    // covers -200 to 200 on both axes and the button -50 to 50, so a point such as {0, 150} hits
    // the list but not the button.
    void SetUp() override {
        EventSystemTest::SetUp();
        list = Box(canvas, "List", {0, 0}, {400, 400});
        button = Box(list, "Button", {0, 0}, {100, 100});
        button->AddComponent<Pressable>(&events);
    }
    // Not part of SetUp, because a drag handler adds "List.potential" to the log on every press
    // that reaches the list, which tests without dragging don't expect.
    Draggable* MakeListDraggable() { return list->AddComponent<Draggable>(&events); }

    Node* list = nullptr;
    Node* button = nullptr;
};

TEST_F(DispatchTest, ClickIsPressAndReleaseOnTheSameHandler) {
    Tap({10, 10});
    EXPECT_EQ(events, (Log{"Button.down", "Button.up", "Button.click"}));
    EXPECT_EQ(Events().LastClickTarget(), button);
    EXPECT_FALSE(Events().IsPointerDown());
}

TEST_F(DispatchTest, ReleaseElsewhereDoesNotClick) {
    // The box spans x 250 to 350, clear of the list's edge at 200, and has its own Pressable, so a
    // release or click wrongly sent to it would show up in the log.
    Node* other = Box(canvas, "Other", {300, 0}, {100, 100});
    other->AddComponent<Pressable>(&events);
    Events().PointerDown({0, 0});
    Events().PointerUp({300, 0});
    EXPECT_EQ(events, (Log{"Button.down", "Button.up"}))
        << "the release goes to the pressed node, no click anywhere";
    EXPECT_EQ(Events().LastClickTarget(), nullptr);
}

// The hit node and the node that takes the press are kept apart: the point lies on "Shine", which
// has no handler, nor has "Icon", so the press climbs to the button while pointerPressRaycast
// still names "Shine".
TEST_F(DispatchTest, PressGoesToTheFirstHandlerAboveTheHit) {
    Node* icon = Box(button, "Icon", {0, 0}, {40, 40});
    Box(icon, "Shine", {0, 0}, {20, 20});
    Tap({0, 0});
    EXPECT_EQ(events, (Log{"Button.down", "Button.up", "Button.click"}));
    EXPECT_EQ(Events().Pointer().pointerPressRaycast.Get(), icon->Find("Shine"));
}

// Clickable has no down handler, so the log holds no "Card.down". The card must still be
// remembered as the pressed node, or its "up" would be missing. At y 300 it spans 250 to 350,
// above the list.
TEST_F(DispatchTest, WithoutPressHandlerTheClickHandlerHoldsThePress) {
    Node* card = Box(canvas, "Card", {0, 300}, {100, 100});
    card->AddComponent<Clickable>(&events);
    Tap({0, 300});
    EXPECT_EQ(events, (Log{"Card.up", "Card.click"}));
}

// Press and click are looked up separately from the same hit. The knob takes down and up, but has
// no click handler, so the click climbs on to the card.
TEST_F(DispatchTest, PressAndClickMayGoToDifferentNodes) {
    Node* card = Box(canvas, "Card", {0, 300}, {200, 100});
    card->AddComponent<Clickable>(&events);
    Node* knob = Box(card, "Knob", {0, 0}, {50, 50});
    // Handles up as well as down, despite its name; what matters here is that it has no click
    // handler.
    struct DownOnly : engine::ComponentOf<DownOnly>, engine::IPointerDownHandler, engine::IPointerUpHandler {
        explicit DownOnly(Log* l) : log(l) {}
        void OnPointerDown(engine::PointerEventData&) override { log->push_back("Knob.down"); }
        void OnPointerUp(engine::PointerEventData&) override { log->push_back("Knob.up"); }
        Log* log;
    };
    knob->AddComponent<DownOnly>(&events);
    Tap({0, 300});
    EXPECT_EQ(events, (Log{"Knob.down", "Knob.up", "Card.click"}));
    EXPECT_EQ(Events().LastClickTarget(), card);
}

// How far the pointer wanders between press and release, with and without a drag handler.
struct WanderCase {
    const char* name;
    bool draggableList;
    // Release position, which is also the distance travelled, since the press is at {0, 0}.
    Vec2 to;
    Log expected;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const WanderCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerWander : public DispatchTest, public ::testing::WithParamInterface<WanderCase> {};

// The pointer travels in two moves, half way and then all the way, so the case's distance alone
// doesn't tell how many drag events to expect. For {9, 12} the first move is 7.5 units long and
// starts nothing; the second, at 15, begins the drag and delivers its first "drag".
TEST_P(PointerWander, DragThresholdDecidesBetweenClickAndDrag) {
    const WanderCase& c = GetParam();
    if (c.draggableList) MakeListDraggable();
    Events().PointerDown({0, 0});
    Events().PointerMove(c.to * 0.5f);
    Events().PointerMove(c.to);
    Events().PointerUp(c.to);
    EXPECT_EQ(events, c.expected);
}

// The drag cases bracket the threshold: 9.9 units still click, 15 drag. "Button.up" follows
// "List.begin" directly because the starting drag releases a press held by another node. In the
// last case the half-way move is already 75 units, so both moves deliver a "drag".
const WanderCase kWanderCases[] = {
    {"FiveUnitsStillClicks", true, {3, 4}, {"Button.down", "List.potential", "Button.up", "Button.click"}},
    {"JustUnderThresholdClicks",
     true,
     {0, 9.9f},
     {"Button.down", "List.potential", "Button.up", "Button.click"}},
    {"FifteenUnitsDragsInstead",
     true,
     {9, 12},
     {"Button.down", "List.potential", "List.begin", "Button.up", "List.drag", "List.end"}},
    // Nothing to drag: the press stays a tap on a large button however the finger wobbles.
    {"NoDragHandlerStillClicks", false, {9, 12}, {"Button.down", "Button.up", "Button.click"}},
    {"ReleaseOffTheButtonAfterDrag",
     true,
     {0, 150},
     {"Button.down", "List.potential", "List.begin", "Button.up", "List.drag", "List.drag", "List.end"}},
};

// The case name becomes part of the test name, so it must be unique in its table and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PointerWander, ::testing::ValuesIn(kWanderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, DragDeliversDeltasAndEndsOnRelease) {
    Draggable* drag = MakeListDraggable();
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 20});
    EXPECT_TRUE(Events().Pointer().dragging);
    EXPECT_FALSE(Events().Pointer().eligibleForClick);
    EXPECT_EQ(Events().Pointer().pointerPress.Get(), nullptr) << "the drag took the press away";
    // The delta runs from the previous pointer position, not from the press: {5, 50} minus {0, 20}
    // is {5, 30}.
    Events().PointerMove({5, 50});
    EXPECT_EQ(drag->lastDelta, (Vec2{5, 30}));
    Events().PointerMove({5, 50});  // no movement, no drag event
    Events().PointerUp({5, 50});
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "List.begin", "Button.up", "List.drag",
                           "List.drag", "List.end"}));
    EXPECT_FALSE(Events().Pointer().dragging);
}

// Here one node holds both press and drag. Starting the drag then leaves the press alone, so
// "List.up" comes at the release, just before "List.end", and not right after "List.begin" as it
// does with two nodes.
TEST_F(DispatchTest, DragOnTheHandlerItselfKeepsItsPress) {
    // The button lies over the list at the origin and would take the press.
    button->SetActive(false);
    list->AddComponent<Pressable>(&events);
    MakeListDraggable();
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 30});
    Events().PointerUp({0, 30});
    EXPECT_EQ(events, (Log{"List.down", "List.potential", "List.begin", "List.drag", "List.up", "List.end"}))
        << "no click after a drag, and the release still reaches the press";
}

// The first half cancels before any drag has begun: the pressed button hears "cancel", the list
// gets no "end" because it never got a "begin", and the later release finds nothing to do. The
// second half cancels in mid-drag, where the list gets both "cancel" for its press and "end" for
// its drag.
TEST_F(DispatchTest, CancelEndsPressAndDragWithoutClick) {
    MakeListDraggable();
    Events().PointerDown({0, 0});
    Events().CancelPointer();
    Events().PointerUp({0, 0});
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "Button.cancel"}));

    events.clear();
    list->AddComponent<Pressable>(&events);
    button->SetActive(false);
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 40});
    Events().CancelPointer();
    EXPECT_EQ(events,
              (Log{"List.down", "List.potential", "List.begin", "List.drag", "List.cancel", "List.end"}));
    EXPECT_FALSE(Events().IsPointerDown());
    EXPECT_FALSE(Events().Pointer().dragging);
}

// Once the window loses focus the release may never arrive, so the press has to end there. The
// PointerUp that follows must add neither an "up" nor a click.
TEST_F(DispatchTest, LosingTheWindowFocusCancelsThePointer) {
    Events().PointerDown({0, 0});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Events().HandleSdlEvent(e);
    Events().PointerUp({0, 0});
    EXPECT_EQ(events, (Log{"Button.down", "Button.cancel"}));
}

// What happens to the pressed button between the press and the release.
struct LostCase {
    const char* name;
    // Runs between press and move. A plain function pointer takes only lambdas without captures,
    // so each case works on the button it is handed.
    void (*lose)(Node* button);
};

void PrintTo(const LostCase& c, std::ostream* os) {
    *os << c.name;
}

class LostBetweenPressAndRelease : public DispatchTest, public ::testing::WithParamInterface<LostCase> {};

// The move follows the loss with no frame in between, so a lost handler has to fall silent at
// once. There is no "Button.up" when the drag begins, though a live button would get one. The
// second press shows that the button isn't found again either: only "List.potential" is added.
TEST_P(LostBetweenPressAndRelease, HandlersOfLostNodesAreNotCalled) {
    MakeListDraggable();
    Events().PointerDown({0, 0});
    GetParam().lose(button);
    Events().PointerMove({0, 30});
    Events().PointerUp({0, 30});
    AdvanceFrames(2);
    Events().PointerDown({0, 0});
    Events().PointerUp({0, 0});
    // The drag still runs on the list; the lost button hears nothing after its press.
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "List.begin", "List.drag", "List.end",
                           "List.potential"}));
}

// The cases differ in what stays behind. With only the component disabled, the button's node and
// image are still active at the press position, and the handler search has to skip the component;
// in the others the node itself is destroyed or inactive.
const LostCase kLostCases[] = {
    {"Destroyed", [](Node* b) { Node::Destroy(b); }},
    {"DestroyedParentOfIt",
     [](Node* b) {
         // The button is moved into a new sibling node that is then destroyed, so it is lost
         // through its parent without Destroy being called on it.
         Node* holder = b->Parent()->AddChild("Holder");
         b->SetParent(holder);
         Node::Destroy(holder);
     }},
    {"Deactivated", [](Node* b) { b->SetActive(false); }},
    {"ComponentDisabled", [](Node* b) { b->GetComponent<Pressable>()->SetEnabled(false); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LostBetweenPressAndRelease, ::testing::ValuesIn(kLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The button is a child of the list and goes with it. Its "up" is in the log only because the drag
// had begun before the Destroy. No "List.end" may follow, yet the release must still clear the
// pointer's down state.
TEST_F(DispatchTest, DestroyedDragHandlerHearsNothingMore) {
    MakeListDraggable();
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 30});
    Node::Destroy(list);
    Events().PointerMove({0, 60});
    Events().PointerUp({0, 60});
    AdvanceFrames(1);
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "List.begin", "Button.up", "List.drag"}));
    EXPECT_FALSE(Events().IsPointerDown());
}

TEST_F(DispatchTest, NonInteractableGroupSwallowsThePointer) {
    Node* behind = Box(canvas, "Behind", {0, 0}, {100, 100});
    // As first sibling it lies beneath the list. It has a live Pressable at the same spot, so its
    // silence shows that the blocked group stops the pointer instead of letting it through.
    behind->SetAsFirstSibling();
    behind->AddComponent<Pressable>(&events);
    auto* group = list->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_TRUE(events.empty()) << "neither the button inside nor the one behind";

    // A group below that ignores its parents makes its subtree live again.
    button->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Tap({0, 0});
    EXPECT_EQ(events, (Log{"Button.down", "Button.up", "Button.click"}));
}

// The group sits on the button, so only the button is blocked. The list is above the group and
// outside it, and the search for a drag handler goes on up to it.
TEST_F(DispatchTest, HandlersAboveANonInteractableGroupStillTakeEvents) {
    MakeListDraggable();
    button->AddComponent<CanvasGroup>()->interactable = false;
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 30});
    Events().PointerUp({0, 30});
    EXPECT_EQ(events, (Log{"List.potential", "List.begin", "List.drag", "List.end"}));
}

// The release is owed to whoever took the press, so "up" arrives although the group is now off.
// The click is judged by the state at the release and is dropped.
TEST_F(DispatchTest, GroupTurnedOffDuringPressPreventsClickButNotRelease) {
    Events().PointerDown({0, 0});
    list->AddComponent<CanvasGroup>()->interactable = false;
    Events().PointerUp({0, 0});
    EXPECT_EQ(events, (Log{"Button.down", "Button.up"}));
}

TEST_F(DispatchTest, ScrollGoesToTheFirstScrollHandlerAbove) {
    Draggable* drag = MakeListDraggable();
    Events().Scroll({0, 0}, {0, 2});
    EXPECT_EQ(events, (Log{"List.scroll"}));
    EXPECT_EQ(drag->lastScroll, (Vec2{0, 2}));
    EXPECT_EQ(Events().Pointer().scrollDelta, (Vec2{})) << "the delta belongs to one scroll event";
    // The list ends at x 200, so x 300 is beyond it, and the canvas has neither an image nor a
    // scroll handler.
    Events().Scroll({300, 0}, {0, 1});
    EXPECT_EQ(events.size(), 1u) << "nothing under the pointer takes the wheel";
}

// Covers a handler that calls back into the event system while a press is being dispatched. The
// Pressable from SetUp was added before the Canceller, so "Button.down" is logged first;
// "List.potential", which otherwise follows a press, must not come.
TEST_F(DispatchTest, HandlerThatCancelsThePressEndsTheDispatch) {
    MakeListDraggable();
    struct Canceller : engine::ComponentOf<Canceller>, engine::IPointerDownHandler {
        void OnPointerDown(engine::PointerEventData&) override {
            engine::EventSystem::Instance().CancelPointer();
        }
    };
    button->AddComponent<Canceller>();
    Events().PointerDown({0, 0});
    Events().PointerMove({0, 40});
    Events().PointerUp({0, 40});
    EXPECT_EQ(events, (Log{"Button.down", "Button.cancel"}))
        << "no potential drag, drag or click after the cancel";
}

// ---- the window's mouse

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST_F(DispatchTest, WindowPixelsMapToCanvasPositions) {
    // A 360 x 640 window shows the canvas at half scale; pixel (180, 320) is the centre and
    // (330, 320) is 300 canvas units to the right.
    engine::Screen::SetWindowPixels({360, 640});
    Node* right = Box(canvas, "Right", {300, 0}, {60, 60});
    right->AddComponent<Pressable>(&events);
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 330, 320));
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 330, 320));
    // Window pixel (180, 320) is the canvas centre, where the "Button" box would log a press if
    // the right button counted.
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_RIGHT));
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 180, 320, SDL_BUTTON_RIGHT));
    EXPECT_EQ(events, (Log{"Right.down", "Right.up", "Right.click"}))
        << "only the left button is the pointer";
}

// At this window size one pixel is one canvas unit and (360, 640) is the centre. Of the two
// motions only the last counts at the frame: pixel y 600 gives canvas y 640 - 600 = 40, with a
// single "drag". After that the log has five entries; the release first applies the waiting
// motion, adding "List.drag", and then "List.end", which makes seven.
TEST_F(DispatchTest, MouseMotionIsAppliedOncePerFrame) {
    engine::Screen::SetWindowPixels({720, 1280});
    MakeListDraggable();
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 360, 640));
    Events().HandleSdlEvent(MouseMotion(360, 620));
    Events().HandleSdlEvent(MouseMotion(360, 600));
    EXPECT_EQ(events, (Log{"Button.down", "List.potential"}));
    AdvanceFrames(1);
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "List.begin", "Button.up", "List.drag"}));
    EXPECT_EQ(Events().Pointer().position, (Vec2{0, 40}));
    Events().HandleSdlEvent(MouseMotion(360, 560));
    Events().HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 360, 560));
    EXPECT_EQ(events.size(), 7u) << "the release first catches up with the motion before it";
    EXPECT_EQ(events.back(), "List.end");
}

// The wheel event carries its own mouse position, so no motion is sent first. With the flipped
// direction a y of 1 must arrive as -1. Moving mouseX to 0 puts the pointer at canvas x -360, past
// the list's edge at -200.
TEST_F(DispatchTest, MouseWheelScrollsWhereTheMouseIs) {
    engine::Screen::SetWindowPixels({720, 1280});
    Draggable* drag = MakeListDraggable();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.mouseX = 360;
    e.wheel.mouseY = 640;
    Events().HandleSdlEvent(e);
    EXPECT_EQ(events, (Log{"List.scroll"}));
    EXPECT_EQ(drag->lastScroll, (Vec2{0, -1})) << "a flipped wheel reports the turn the user made";
    e.wheel.mouseX = 0;  // off the list
    Events().HandleSdlEvent(e);
    EXPECT_EQ(events.size(), 1u);
}

// ---- Button

class ButtonTest : public EventSystemTest {
protected:
    // Uses the real engine::Button in place of the logging Pressable; the listener counts its
    // clicks in the fixture.
    void SetUp() override {
        EventSystemTest::SetUp();
        node = Box(canvas, "Button", {0, 0}, {100, 100});
        button = node->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    Node* node = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

struct ButtonCase {
    const char* name;
    // Runs after SetUp and before the tap; `clicks` is what the fixture's own listener should then
    // have counted.
    void (*arrange)(Node* node, engine::Button* button);
    int clicks;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClicks : public ButtonTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonClicks, ClicksOnlyWhenItCan) {
    GetParam().arrange(node, button);
    Tap({0, 0});
    EXPECT_EQ(clicks, GetParam().clicks);
}

// "ExtraListener" still expects 1 because the added listener counts nothing; it only shows that
// the first one isn't replaced.
const ButtonCase kButtonCases[] = {
    {"Plain", [](Node*, engine::Button*) {}, 1},
    {"NotInteractable", [](Node*, engine::Button* b) { b->interactable = false; }, 0},
    {"Disabled", [](Node*, engine::Button* b) { b->SetEnabled(false); }, 0},
    {"Inactive", [](Node* n, engine::Button*) { n->SetActive(false); }, 0},
    {"InNonInteractableGroup",
     [](Node* n, engine::Button*) { n->Parent()->AddComponent<CanvasGroup>()->interactable = false; }, 0},
    {"ListenersRemoved", [](Node*, engine::Button* b) { b->onClick.RemoveAllListeners(); }, 0},
    {"ExtraListener", [](Node*, engine::Button* b) { b->onClick.AddListener([] {}); }, 1},
    {"HiddenBehindAnotherTarget",
     [](Node* n, engine::Button*) {
         // Added last, so it lies over the button, and its 200 units cover the button's 100. It
         // has an image but no handler, which is enough to block the click. Box is public and
         // static so that a lambda outside the fixture can call it.
         EventSystemTest::Box(n->Parent(), "Cover", {0, 0}, {200, 200});
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClicks, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, DisabledButtonStillSwallowsTheClick) {
    auto* behind = Box(canvas, "Behind", {0, 0}, {100, 100})->AddComponent<engine::Button>();
    behind->GetNode()->SetAsFirstSibling();
    int behindClicks = 0;
    behind->onClick.AddListener([&] { ++behindClicks; });
    button->interactable = false;
    Tap({0, 0});
    // Neither counter can go below zero, so a sum of 0 means that neither button was clicked.
    EXPECT_EQ(clicks + behindClicks, 0);
}

// The button is asked once before anything changes, so an answer remembered from then would fail
// the later checks. Each step changes the groups above the button in another way and asks again at
// once, except after the last Destroy, where a frame passes first.
TEST_F(ButtonTest, FollowsGroupsAddedMovedOrRemovedAfterItWasAsked) {
    AdvanceFrames(1);
    ASSERT_TRUE(button->IsInteractable());
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable()) << "a group attached above the button";
    group->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a disabled group";
    group->SetEnabled(true);

    // A sibling of the canvas, and so outside the group that sits on the canvas.
    Node* free = Box(canvas->Parent(), "Free", {0, 0}, {100, 100});
    node->SetParent(free, false);
    EXPECT_TRUE(button->IsInteractable()) << "moved out from under the group";
    node->SetParent(canvas, false);
    Node::Destroy(free);  // it would cover the button
    EXPECT_FALSE(button->IsInteractable()) << "moved back under it";
    node->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable()) << "its own group ignores the parents";
    engine::Component::Destroy(node->GetComponent<CanvasGroup>());
    EXPECT_FALSE(button->IsInteractable()) << "that group destroyed";
    engine::Component::Destroy(group);
    AdvanceFrames(1);
    EXPECT_TRUE(button->IsInteractable()) << "the blocking group destroyed";
    // Goes through the whole click path: the button must be interactable again and the destroyed
    // "Free" box must no longer lie over it.
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersChangedDuringAClickTakeEffectSafely) {
    int added = 0;
    // Changes the list while it is being called, and the clear also drops this very listener. In
    // the first tap the counting listener runs, then this one adds A, clears everything and adds
    // B; neither A nor B runs yet. In the second tap only B is left, so `added` becomes 1 and
    // `clicks` stays at 1.
    button->onClick.AddListener([&] {
        button->onClick.AddListener([&] { ++added; });
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { ++added; });
    });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "the first listener had already run";
    EXPECT_EQ(added, 0) << "listeners added during a click wait for the next one";
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(added, 1) << "only the listener added after the clear remains";
}

// The red channel serves as the probe, fading from 1 to 0.5. Three frames after the press must
// fall inside the 0.1 fade and seven beyond it, so these counts depend on the length of a test
// frame and on fadeDuration together; change one and the others may need to follow.
TEST_F(ButtonTest, TintShowsPressedAndDisabledStates) {
    button->transition = engine::Button::Transition::ColorTint;
    button->colors.normalColor = {1, 1, 1, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    button->colors.fadeDuration = 0.1f;
    auto* image = node->GetComponent<engine::Image>();
    AdvanceFrames(1);
    EXPECT_EQ(image->color, button->colors.normalColor);

    Events().PointerDown({0, 0});
    AdvanceFrames(3);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_GT(image->color.r, 0.5f) << "the tint fades over its duration";
    EXPECT_LT(image->color.r, 1.0f);
    AdvanceFrames(4);
    EXPECT_EQ(image->color, button->colors.pressedColor);

    Events().PointerUp({0, 0});
    AdvanceFrames(10);
    EXPECT_EQ(image->color, button->colors.normalColor);

    button->interactable = false;
    AdvanceFrames(10);
    EXPECT_EQ(image->color, button->colors.disabledColor);
    EXPECT_EQ(button->CurrentState(), engine::Button::State::Disabled);
}

// Leaves `transition` at its default, so this also pins that a button doesn't tint unless told to.
// Both the pressed and the disabled state must leave the red image as it was.
TEST_F(ButtonTest, NoTintLeavesTheGraphicAlone) {
    auto* image = node->GetComponent<engine::Image>();
    image->color = {1, 0, 0, 1};
    Events().PointerDown({0, 0});
    AdvanceFrames(10);
    button->interactable = false;
    AdvanceFrames(10);
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));
}

// The drag handler is on the canvas, above the button, so the 30 unit move takes the press away.
// The release is back over the button on purpose: returning there must not bring the click back.
TEST_F(ButtonTest, DragAwayReleasesTheButtonWithoutClick) {
    canvas->AddComponent<Draggable>(&events);
    Events().PointerDown({0, 0});
    EXPECT_TRUE(button->IsPressed());
    Events().PointerMove({0, 30});
    EXPECT_FALSE(button->IsPressed()) << "the drag took the press";
    Events().PointerUp({0, 0});
    EXPECT_EQ(clicks, 0);
}

// The copy's targetGraphic has to point at its own image, not at the original's. Its copied
// listener still counts in this fixture, so a tap on the copy at x 300, well clear of the
// original, raises the same `clicks`.
TEST_F(ButtonTest, CopiesKeepTheirListenersAndTargets) {
    Node* copy = Node::Instantiate(*node, canvas);
    copy->SetLocalPosition({300, 0});
    auto* copied = copy->GetComponent<engine::Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->targetGraphic.Get(), copy->GetComponent<engine::Image>());
    Tap({300, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().LastClickTarget(), copy);
}

// ---- EventTrigger

TEST_F(DispatchTest, EventTriggerCallsTheListenersOfEachKind) {
    MakeListDraggable();
    auto* trigger = button->AddComponent<engine::EventTrigger>();
    Log seen;
    for (auto kind :
         {PointerEventKind::PointerDown, PointerEventKind::PointerUp, PointerEventKind::PointerClick})
        trigger->AddListener(kind, [&seen, kind](engine::PointerEventData& e) {
            seen.push_back(std::to_string(static_cast<int>(kind)) + "@" +
                           std::to_string(static_cast<int>(e.position.x)));
        });
    Tap({7, 0});
    EXPECT_EQ(seen, (Log{"0@7", "1@7", "2@7"}));
    EXPECT_EQ(events, (Log{"Button.down", "List.potential", "Button.up", "Button.click"}))
        << "the other handlers of the node still hear every event";
}

TEST_F(DispatchTest, EventTriggerTakesOnlyTheKindsItListensTo) {
    MakeListDraggable();
    // Spans 125 to 175 on both axes: inside the list, but clear of the button, which ends at 50.
    Node* chip = Box(list, "Chip", {150, 150}, {50, 50});
    auto* trigger = chip->AddComponent<engine::EventTrigger>();
    int clicks = 0, drags = 0;
    trigger->AddListener(PointerEventKind::PointerClick, [&](engine::PointerEventData&) { ++clicks; });
    auto dragChip = [this] {
        Events().PointerDown({150, 150});
        Events().PointerMove({150, 180});
        Events().PointerUp({150, 180});
    };
    dragChip();
    EXPECT_EQ(events, (Log{"List.potential", "List.begin", "List.drag", "List.end"}))
        << "a click listener does not take the drag from the list";
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // The tap left a "List.potential" in the log, which would break the check for an empty log
    // below.
    events.clear();
    // With a drag listener the trigger takes the whole drag: the list doesn't even hear
    // "potential". The id is kept because RemoveListener needs it together with the kind.
    int id = trigger->AddListener(PointerEventKind::Drag, [&](engine::PointerEventData&) { ++drags; });
    dragChip();
    EXPECT_TRUE(events.empty()) << "now the trigger takes the drag";
    EXPECT_EQ(drags, 1);

    trigger->RemoveListener(PointerEventKind::Drag, id);
    dragChip();
    EXPECT_EQ(events, (Log{"List.potential", "List.begin", "List.drag", "List.end"}));
    EXPECT_EQ(drags, 1);
    // Still the one click from the tap; none of the three drags that began on the chip counted as
    // a click.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
