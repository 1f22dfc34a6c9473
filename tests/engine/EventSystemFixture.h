#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "tests/support/engine/EngineTest.h"

// A canvas over the whole screen, helpers to place boxes on it, and handler components that
// write what they receive into one shared log ("Name.kind").
class EventSystemTest : public EngineTest {
public:
    using Node = engine::Node;
    using Vec2 = engine::Vec2;

    // A child box of `size` centred at `position` in its parent, with an image unless told not to.
    static Node* Box(Node* parent, std::string name, Vec2 position, Vec2 size, bool image = true) {
        Node* node = parent->AddChild(std::move(name));
        node->SetLocalPosition(position);
        node->SetSizeDelta(size);
        if (image) node->AddComponent<engine::Image>();
        return node;
    }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = engine::Runtime::Instance().Root()->AddChild("Canvas");
        canvas->SetAnchors({0, 0}, {1, 1});
        canvas->SetSizeDelta({0, 0});
    }

    static engine::EventSystem& Events() { return engine::EventSystem::Instance(); }

    void Tap(Vec2 at) {
        Events().PointerDown(at);
        Events().PointerUp(at);
    }
    // Press at `from`, move in `steps` equal steps to `to` with a frame after each, release.
    void Drag(Vec2 from, Vec2 to, int steps, bool release = true) {
        Events().PointerDown(from);
        AdvanceFrames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Events().PointerMove(from + (to - from) * t);
            AdvanceFrames(1);
        }
        if (release) Events().PointerUp(to);
    }

    Node* HitNode(Vec2 at) const {
        engine::Graphic* g = Events().Raycast(at);
        return g ? g->GetNode() : nullptr;
    }
    std::string HitName(Vec2 at) const {
        Node* n = HitNode(at);
        return n ? n->Name() : std::string("(none)");
    }

    Node* canvas = nullptr;
    std::vector<std::string> events;
};

// Takes presses and clicks, like a button.
class Pressable : public engine::ComponentOf<Pressable>,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::ICancelHandler {
public:
    explicit Pressable(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(engine::PointerEventData&) override { Write("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Write("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Write("click"); }
    void OnCancel(engine::PointerEventData&) override { Write("cancel"); }

private:
    void Write(const char* kind) { log_->push_back(GetNode()->Name() + "." + kind); }
    std::vector<std::string>* log_;
};

// Takes clicks (and hears releases) but not presses.
class Clickable : public engine::ComponentOf<Clickable>,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
public:
    explicit Clickable(std::vector<std::string>* log) : log_(log) {}
    void OnPointerUp(engine::PointerEventData&) override { log_->push_back(GetNode()->Name() + ".up"); }
    void OnPointerClick(engine::PointerEventData&) override { log_->push_back(GetNode()->Name() + ".click"); }

private:
    std::vector<std::string>* log_;
};

// Takes drags and the wheel, like a scroll view.
class Draggable : public engine::ComponentOf<Draggable>,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IScrollHandler {
public:
    explicit Draggable(std::vector<std::string>* log) : log_(log) {}
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Write("potential"); }
    void OnBeginDrag(engine::PointerEventData&) override { Write("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        Write("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override { Write("end"); }
    void OnScroll(engine::PointerEventData& e) override {
        Write("scroll");
        lastScroll = e.scrollDelta;
    }
    engine::Vec2 lastDelta;
    engine::Vec2 lastScroll;

private:
    void Write(const char* kind) { log_->push_back(GetNode()->Name() + "." + kind); }
    std::vector<std::string>* log_;
};
