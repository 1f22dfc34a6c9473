#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Node;

// What the event system knows about the one pointer, passed to every handler.
// Positions are in canvas units, origin at the centre of the screen, y up.
struct PointerEventData {
    // The mouse is pointer -1; touches count up from 0.
    int pointerId = -1;
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous pointer event.
    Vec2 delta;
    // Wheel notches of the current scroll event; y > 0 when the wheel turns away from the
    // user (towards the top of a list), x > 0 to the right.
    Vec2 scrollDelta;
    // The node whose graphic is under the pointer (updated at presses, releases, scrolls and
    // moves while pressed), and the one that was under it when it went down.
    Handle<Node> pointerCurrentRaycast;
    Handle<Node> pointerPressRaycast;
    // The nodes that took the press, the click and the drag, found by walking up from the
    // press hit to the first handler of each kind.
    Handle<Node> pointerPress;
    Handle<Node> pointerClick;
    Handle<Node> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear this to start dragging on the first movement.
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
};

}  // namespace engine
