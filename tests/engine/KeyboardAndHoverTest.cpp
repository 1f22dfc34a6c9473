/*
 * Feeds made-up pointer, mouse and key input into the engine and checks which node or listener
 * reacts. The click test compares the event strings that pressable nodes append to a shared list.
 * The hover test moves the mouse or changes a button, runs a frame and then reads the hover
 * target, since a change shows up only once a frame has run. The keyboard test registers listeners
 * on the single Keyboard instance and compares the order in which they hear a key.
 */
#include <SDL.h>

#include "engine/input/Keyboard.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "tests/engine/EventSystemFixture.h"

namespace {

using engine::Keyboard;
using engine::KeyEvent;

class KeyboardAndHoverTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        // One window pixel per canvas unit, origin at the top-left.
        engine::Screen::SetWindowPixels({720, 1280});
    }
    // Turns a canvas point, which has its origin in the centre and y pointing up, into a window
    // pixel with y pointing down: {300, 0} becomes (660, 640) and {10, 10} becomes (370, 630). The
    // offsets are half of the 720 x 1280 window set in SetUp, so both have to change together.
    static void MouseAt(Vec2 canvas) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(canvas.x + 360);
        e.motion.y = static_cast<int>(640 - canvas.y);
        Events().HandleSdlEvent(e);
    }
};

TEST_F(KeyboardAndHoverTest, ClickNodePressesOnlyWhatATapThereWouldPress) {
    Node* a = Box(canvas, "A", {0, 0}, {100, 100});
    a->AddComponent<Pressable>(&events);
    EXPECT_TRUE(Events().ClickNode(a));
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    // Covered: the cover takes taps there, so the key presses nothing.
    events.clear();
    // Shifted by 20 units against a 100 unit box, so it overlaps most of A. It gets no Pressable
    // here and still blocks the click.
    Node* cover = Box(canvas, "Cover", {20, 0}, {100, 100});
    EXPECT_FALSE(Events().ClickNode(a));
    EXPECT_TRUE(events.empty());
    cover->SetActive(false);

    // While the mouse holds a press, a key does not steal it.
    Node* b = Box(canvas, "B", {300, 0}, {100, 100});
    b->AddComponent<Pressable>(&events);
    // B lies clear of A, so the refusal below comes from the held press and not from something
    // covering A. Once the pointer is up, the same call succeeds.
    Events().PointerDown({300, 0});
    events.clear();
    EXPECT_FALSE(Events().ClickNode(a));
    EXPECT_TRUE(events.empty());
    Events().PointerUp({300, 0});
    EXPECT_TRUE(Events().ClickNode(a));
    EXPECT_FALSE(Events().ClickNode(nullptr));
}

TEST_F(KeyboardAndHoverTest, HoverIsWhatAClickAtTheMouseWouldPressCheckedEveryFrame) {
    Node* a = Box(canvas, "A", {0, 0}, {100, 100});
    auto* button = a->AddComponent<engine::Button>();
    Box(a, "Label", {0, 0}, {50, 50});  // a child picture hovers its button
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), nullptr) << "no mouse yet";
    MouseAt({10, 10});
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), a);
    // The button moves away under the resting mouse.
    a->SetLocalPosition({300, 0, 0});
    // No mouse event is sent before this frame: the target is worked out again from the last known
    // mouse position.
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), nullptr);
    MouseAt({300, 0});
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), a);
    button->interactable = false;
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), nullptr) << "a disabled button is not offered";
    button->interactable = true;
    // The button is interactable again before the mouse leaves, so the empty target can only come
    // from the leave event.
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    Events().HandleSdlEvent(leave);
    AdvanceFrames(1);
    EXPECT_EQ(Events().HoverTarget(), nullptr) << "the mouse left the window";
}

TEST_F(KeyboardAndHoverTest, KeysGoToTheHighestPriorityThenTheLatestListenerUntilOneTakesThem) {
    std::vector<std::string> heard;
    Keyboard& keys = Keyboard::Instance();
    // Builds a listener that notes "<name>:<key>" and returns whether it takes the key; true ends
    // the delivery.
    auto listen = [&](const char* name, bool takes) {
        return [&heard, name, takes](const KeyEvent& e) {
            heard.push_back(std::string(name) + ":" + SDL_GetKeyName(e.key));
            return takes;
        };
    };
    int screen = keys.AddListener(0, listen("screen", true));
    keys.AddListener(0, listen("later", false));
    int dialog = keys.AddListener(100, listen("dialog", false));
    // The dialog registered last but has priority 100. Of the two at priority 0 the newer one goes
    // first, and "screen" then takes the key, which makes Press return true.
    EXPECT_TRUE(keys.Press({SDLK_a, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog:A", "later:A", "screen:A"}));

    // A listener that removes another during a press: the removed one hears nothing more.
    heard.clear();
    keys.RemoveListener(dialog);
    keys.AddListener(100, [&](const KeyEvent&) {
        keys.RemoveListener(screen);
        return false;
    });
    // With "screen" gone no listener returns true, so Press reports the key as not taken.
    EXPECT_FALSE(keys.Press({SDLK_RETURN, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"later:Return"}));

    // Only a real key-down counts as a keyboard in use.
    EXPECT_FALSE(keys.DeviceUsed());
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    keys.HandleSdlEvent(down);
    EXPECT_TRUE(keys.DeviceUsed());
    // The listener at priority 100 runs again here and removes the same id a second time, which
    // must not disturb the rest.
    EXPECT_EQ(heard.back(), "later:Escape");

    // SDL spells this key "Backspace", so the lookup ignores case. An unknown name gives an empty
    // optional, not a key code.
    EXPECT_EQ(Keyboard::KeyFromName("backspace"), SDLK_BACKSPACE);
    EXPECT_EQ(Keyboard::KeyFromName("F11"), SDLK_F11);
    EXPECT_EQ(Keyboard::KeyFromName("q"), SDLK_q);
    EXPECT_EQ(Keyboard::KeyFromName("NoSuchKey"), std::nullopt);
    EXPECT_EQ(Keyboard::KeyFromName(""), std::nullopt);
    // Letters come back in upper case although the key code is that of the lower-case letter; a
    // digit gives 0.
    EXPECT_EQ((KeyEvent{SDLK_q, false}.Letter()), 'Q');
    EXPECT_EQ((KeyEvent{SDLK_1, false}.Letter()), 0);
}

}  // namespace
