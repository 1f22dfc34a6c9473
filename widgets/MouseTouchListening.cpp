/*
 * Keeps a map of the pointers that are down and reads gestures from its size: one pointer moves,
 * two pinch. Awake binds the handlers to the node's event trigger, adding one if needed. A press
 * stores the position, each handled drag replaces it, and a release erases it. bMove, set by a
 * drag and cleared by a new touch, decides whether the last release counts as a click.
 */
#include "widgets/MouseTouchListening.h"

#include <cmath>
#include <iterator>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"

namespace {

engine::Vec3 Flat(engine::Vec2 p) {
    return {p.x, p.y, 0};
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

void MouseTouchListening::Awake() {
    auto* trigger = GetNode()->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = GetNode()->AddComponent<engine::EventTrigger>();
    // The trigger's listeners hold a handle, not a raw pointer, so an event that arrives after
    // this component is gone does nothing.
    engine::Handle<MouseTouchListening> self(this);
    auto bind = [&](engine::PointerEventKind kind,
                    void (MouseTouchListening::*handler)(engine::PointerEventData&)) {
        trigger->AddListener(kind, [self, handler](engine::PointerEventData& e) {
            if (MouseTouchListening* listener = self.Get()) (listener->*handler)(e);
        });
    };
    bind(engine::PointerEventKind::PointerDown, &MouseTouchListening::OnPointerDown);
    bind(engine::PointerEventKind::PointerUp, &MouseTouchListening::OnPointerUp);
    bind(engine::PointerEventKind::Drag, &MouseTouchListening::OnDrag);
    bind(engine::PointerEventKind::Cancel, &MouseTouchListening::OnCancel);
}

void MouseTouchListening::OnPointerDown(engine::PointerEventData& e) {
    dictTouchs[e.pointerId] = e.position;
    // A second finger starts a pinch, not a new touch.
    if (dictTouchs.size() == 2) return;
    bMove = false;
    FunTouchOptDown.Invoke(Flat(e.position));
}

void MouseTouchListening::OnPointerUp(engine::PointerEventData& e) {
    dictTouchs.erase(e.pointerId);
    // Only the last pointer to lift can click. Two fingers that tap without dragging give one
    // click, at the position of the second to lift.
    if (!dictTouchs.empty() || bMove) return;
    FunTouchOptClick.Invoke(Flat(e.position));
}

void MouseTouchListening::OnCancel(engine::PointerEventData& e) {
    OnPointerUp(e);
}

void MouseTouchListening::OnDrag(engine::PointerEventData& e) {
    bMove = true;
    if (dictTouchs.size() == 1) {
        auto it = dictTouchs.find(e.pointerId);
        if (it == dictTouchs.end()) return;
        FunTouchOptMove.Invoke(Flat(e.position - it->second));
        // Storing the position makes the next event report only the step since this one: drags at
        // x = 10, 14 and 20 after a press at 10 give 0, 4 and 6.
        it->second = e.position;
        return;
    }
    if (dictTouchs.size() != 2) return;
    auto it = dictTouchs.find(e.pointerId);
    if (it == dictTouchs.end()) return;
    const engine::Vec2 a = dictTouchs.begin()->second;
    const engine::Vec2 b = std::next(dictTouchs.begin())->second;
    // Taken from copies made before the dragged pointer's entry is updated, so this is the
    // midpoint the fingers had before this event.
    const engine::Vec2 centre = a + (b - a) * 0.5f;
    const float before = Distance(a, b);
    it->second = e.position;
    const float after = Distance(dictTouchs.begin()->second, std::next(dictTouchs.begin())->second);
    if (after - before == 0) return;
    // Fingers closing from 200 apart to 150 send 50. A drag that leaves the distance unchanged has
    // already returned.
    FunTouchOptScale.Invoke(Flat(centre), before - after);
}

void MouseTouchListening::Update() {
    const float wheel = engine::Input::GetAxis(engine::Input::kMouseScrollWheel);
    // The factor is negative, so a positive wheel value acts like spreading fingers: 0.1 sends
    // -50.
    if (wheel != 0) FunTouchOptScale.Invoke({0, 0, 0}, wheel * kWheelScale);
}
