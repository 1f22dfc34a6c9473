#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Node;
class Graphic;

// Routes the one pointer to the UI: down, up, click, drag (past a threshold), scroll and
// cancel go to the topmost raycast-target graphic under the pointer, honouring canvas groups
// (a group that does not block raycasts is transparent to the pointer; one that is not
// interactable swallows it) and clipping masks. Real mouse input and injected input (tests,
// the automation driver) take the same path.
class EventSystem {
public:
    // Canvas units the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    static EventSystem& Instance();

    // Positions in canvas units (origin at the screen centre, y up).
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    void Scroll(Vec2 position, Vec2 delta);
    // The pointer was lost: cancels the press and any drag without a click.
    void CancelPointer();

    bool IsPointerDown() const { return down_; }
    const PointerEventData& Pointer() const { return data_; }

    // The topmost raycast target under `position`, or nullptr.
    Graphic* Raycast(Vec2 position) const;
    // Every raycast target under `position`, topmost first.
    void RaycastAll(Vec2 position, std::vector<Graphic*>& out) const;

    void ResetForTests();

private:
    EventSystem() = default;
    PointerEventData data_;
    bool down_ = false;
};

}  // namespace engine
