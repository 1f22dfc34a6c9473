/*
 * Checks how a touch surface turns pointer events into down, click, move and scale notifications.
 * The fixture writes each notification down as text, so a whole gesture is compared as one ordered
 * list. One test calls the surface's handlers directly with chosen pointer ids, which allows
 * several fingers; the other sends mouse presses, drags and the wheel through the event system.
 */
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/GameTest.h"
#include "widgets/MouseTouchListening.h"

namespace {

// A touch surface whose notifications are written down as text, in order.
class MouseTouchListeningTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* node = engine::Runtime::Instance().Root()->AddChild("Surface");
        node->SetSize({600, 600});
        node->AddComponent<engine::Image>();
        touch = node->AddComponent<MouseTouchListening>();
        touch->FunTouchOptDown.AddListener([this](engine::Vec3 p) { Note("down", p); });
        touch->FunTouchOptClick.AddListener([this](engine::Vec3 p) { Note("click", p); });
        touch->FunTouchOptMove.AddListener([this](engine::Vec3 p) { Note("move", p); });
        touch->FunTouchOptScale.AddListener([this](engine::Vec3 p, float amount) {
            // Note adds the line first, and the amount is then appended to that same line, as in
            // "scale 50,0,0 -20".
            Note("scale", p);
            notes.back() += " " + std::to_string(static_cast<int>(amount));
        });
        AdvanceFrames(1);
    }
    void Note(const char* what, engine::Vec3 p) {
        // The casts cut off the fraction towards zero, so the gestures use whole units to keep the
        // text exact.
        notes.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)) + "," + std::to_string(static_cast<int>(p.z)));
    }
    static engine::PointerEventData Pointer(int id, engine::Vec2 at) {
        engine::PointerEventData e;
        e.pointerId = id;
        e.position = at;
        return e;
    }

    MouseTouchListening* touch = nullptr;
    std::vector<std::string> notes;
};

TEST_F(MouseTouchListeningTest, GesturesFromPointerEvents) {
    // One pointer event: what happened, which finger, and where.
    struct Step {
        enum Kind { Down, Drag, Up } kind;
        int id;
        engine::Vec2 at;
    };
    // A move reports the distance since the last position, so 5 to 15 gives 10, and a drag rules
    // out the click. Scaling reports the old finger distance minus the new: 100 to 120 gives -20,
    // 100 to 70 gives 30. Its point is the middle before the move, 50 in both cases. A second
    // finger going down is not reported, but a third one is.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"press, drag and release",
         {{Step::Down, 0, {5, 5}}, {Step::Drag, 0, {15, 5}}, {Step::Up, 0, {15, 5}}},
         {"down 5,5,0", "move 10,0,0"}},
        {"press and release",
         {{Step::Down, 0, {5, 5}}, {Step::Up, 0, {5, 5}}},
         {"down 5,5,0", "click 5,5,0"}},
        {"two fingers spreading",
         {{Step::Down, 0, {0, 0}},
          {Step::Down, 1, {100, 0}},
          {Step::Drag, 1, {120, 0}},
          {Step::Up, 1, {120, 0}},
          {Step::Up, 0, {0, 0}}},
         {"down 0,0,0", "scale 50,0,0 -20"}},
        {"two fingers closing",
         {{Step::Down, 0, {0, 0}}, {Step::Down, 1, {100, 0}}, {Step::Drag, 0, {30, 0}}},
         {"down 0,0,0", "scale 50,0,0 30"}},
        {"a second finger not moving apart",
         {{Step::Down, 0, {0, 0}}, {Step::Down, 1, {100, 0}}, {Step::Drag, 1, {100, 0}}},
         {"down 0,0,0"}},
        {"three fingers are ignored",
         {{Step::Down, 0, {0, 0}},
          {Step::Down, 1, {100, 0}},
          {Step::Down, 2, {50, 50}},
          {Step::Drag, 2, {80, 80}}},
         {"down 0,0,0", "down 50,50,0"}},
    };
    for (const Case& c : cases) {
        notes.clear();
        // Some cases end with fingers still down, and these would count as extra fingers in the
        // next case.
        touch->dictTouchs.clear();
        for (const Step& s : c.steps) {
            engine::PointerEventData e = Pointer(s.id, s.at);
            if (s.kind == Step::Down) touch->OnPointerDown(e);
            if (s.kind == Step::Drag) touch->OnDrag(e);
            if (s.kind == Step::Up) touch->OnPointerUp(e);
        }
        EXPECT_EQ(notes, c.expected) << c.name;
    }
}

TEST_F(MouseTouchListeningTest, TheMouseThroughTheEventSystem) {
    auto& events = engine::EventSystem::Instance();
    events.PointerDown({0, 0});
    events.PointerUp({0, 0});
    EXPECT_EQ(notes, (std::vector<std::string>{"down 0,0,0", "click 0,0,0"}));

    notes.clear();
    events.PointerDown({0, 0});
    events.PointerMove({40, 0});
    events.PointerMove({60, 0});
    events.PointerUp({60, 0});
    // At least one move must follow the down; this also protects the front() call below.
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes.front(), "down 0,0,0");
    int moved = 0;
    for (size_t i = 1; i < notes.size(); ++i) {
        ASSERT_EQ(notes[i].rfind("move ", 0), 0u) << "no click after a drag: " << notes[i];
        // Skips the five characters of "move " and reads up to the comma, which is the x distance.
        moved += std::stoi(notes[i].substr(5));
    }
    // How the drag is split into moves is left open; only the sum has to match, here 40 + 20.
    EXPECT_EQ(moved, 60) << "the moves add up to the whole drag";

    notes.clear();
    events.Scroll({0, 0}, {0, 1});
    EXPECT_TRUE(notes.empty()) << "the wheel counts from the next frame";
    AdvanceFrames(1);
    // One wheel step up gives a negative amount, the same sign as two fingers spreading.
    EXPECT_EQ(notes, (std::vector<std::string>{"scale 0,0,0 -50"}));
    AdvanceFrames(1);
    EXPECT_EQ(notes.size(), 1u) << "one frame only";
}

}  // namespace
