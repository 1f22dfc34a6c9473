#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"

union SDL_Event;

namespace engine {

class Graphic;

// Routes the one pointer to the UI: down, up, click, drag (past a threshold), scroll and
// cancel go to the topmost raycast-target graphic under the pointer, honouring canvas groups
// (a group that does not block raycasts is transparent to the pointer; one that is not
// interactable swallows it) and clipping masks. Real mouse input and injected input (tests,
// the automation driver) take the same path.
//
// At a press the hit's ancestors are searched (from the hit upwards) for the first node that
// takes pointer-down (the press), the first that takes clicks and the first that takes drags.
// A click is a release over the same click handler while the press is still eligible; a drag
// beginning makes it ineligible and, when another node took the press, releases that node.
class EventSystem {
public:
    // Canvas units the pointer must move from the press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // The current context's event system.
    static EventSystem& Instance() { return Context::Current().Get<EventSystem>(); }
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Positions in canvas units (origin at the screen centre, y up). A release away from the
    // last position moves the pointer there first.
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position);
    // `delta` in wheel notches, y > 0 away from the user.
    void Scroll(Vec2 position, Vec2 delta);
    // The pointer was lost: cancels the press and any drag without a click.
    void CancelPointer();
    // A press and release at the centre of `target`, delivered only when that is what a click
    // there would press: the keyboard presses buttons and balls through the same hit-testing,
    // so whatever covers them (a dialog, a tutorial's mask) stops a key as it stops a tap.
    // False, with nothing delivered, when something else is on top, the pointer is held, or
    // the click did not happen.
    bool ClickNode(Node* target);

    // The window's events: the left mouse button is the pointer, motion (applied once per
    // frame, at the latest position, or before the next button event), the wheel scrolls, and
    // losing the focus cancels the pointer. Other events are ignored.
    void HandleSdlEvent(const SDL_Event& event);

    bool IsPointerDown() const { return down_; }
    const PointerEventData& Pointer() const { return data_; }
    // The node that took the click of the latest release, or nullptr when it did not click.
    Node* LastClickTarget() const { return lastClick_.Get(); }
    // What a click at the resting pointer would press (its click handler), or nullptr: the
    // hover highlight shows it. Updated when the mouse moves and checked again every frame,
    // since things move under a resting pointer.
    Node* HoverTarget() const { return hover_.Get(); }
    // Whether a real mouse is over the window (injected input leaves no hover behind).
    bool HasMouse() const { return hasMouse_; }

    // The topmost raycast target under `position`, or nullptr.
    Graphic* Raycast(Vec2 position) const;
    // Every raycast target under `position`, topmost first.
    void RaycastAll(Vec2 position, std::vector<Graphic*>& out) const;

    // Whether the canvas groups enclosing `node` let its handlers take pointer events.
    static bool GroupsAllowInteraction(const Node& node);
    // Whether `node` can take events now: in the scene, active, not being destroyed, and (when
    // `requireInteractable`) not inside a non-interactable group.
    static bool CanReceive(const Node* node, bool requireInteractable = true);

    // The first node from `start` upwards with an active component that takes events of
    // interface I, or nullptr. Widgets use it to pass an event on to an ancestor.
    template <class I>
    static Node* GetEventHandler(Node* start) {
        for (Node* n = start; n; n = n->Parent())
            if (CanReceive(n) && HasHandler<I>(*n)) return n;
        return nullptr;
    }
    template <class I>
    static bool HasHandler(const Node& node) {
        for (auto& c : node.Components())
            if (Takes<I>(*c)) return true;
        return false;
    }

    // Delivers an event to every active component of `target` implementing I; false when
    // none took it. Start events (down, click, drags, scroll) need the node to be
    // interactable; finishing ones (up, end of drag, cancel) only need it to be alive and
    // active, so a press or drag is always closed where it was opened.
    template <class I>
    static bool Execute(Node* target, PointerEventData& e, void (I::*method)(PointerEventData&)) {
        constexpr bool finishing = I::kKind == PointerEventKind::PointerUp ||
                                   I::kKind == PointerEventKind::EndDrag ||
                                   I::kKind == PointerEventKind::Cancel;
        if (!CanReceive(target, !finishing)) return false;
        std::shared_ptr<Node> keep = target->shared_from_this();
        bool delivered = false;
        // By index: a handler may add components to the node.
        for (size_t i = 0; i < target->Components().size(); ++i) {
            std::shared_ptr<Component> c = target->Components()[i];
            if (!Takes<I>(*c)) continue;
            // An earlier handler may have deactivated or destroyed the node.
            if (!CanReceive(target, !finishing)) break;
            (dynamic_cast<I*>(c.get())->*method)(e);
            delivered = true;
        }
        return delivered;
    }

private:
    template <class I>
    static bool Takes(const Component& c) {
        if (!c.IsActiveAndEnabled()) return false;
        if (!dynamic_cast<const I*>(&c)) return false;
        auto* filter = dynamic_cast<const IPointerEventFilter*>(&c);
        return !filter || filter->WantsPointerEvent(I::kKind);
    }

    Node* RaycastNode(Vec2 position) const;
    bool ShouldStartDrag() const;
    void FlushPendingMove();
    void UpdateHover();
    // Ends the press (pointer-up and a possible click, or cancel) and closes the drag.
    void Release(bool cancelled);

    PointerEventData data_;
    bool down_ = false;
    // Bumped by every press, release and cancel, so a handler that starts or ends the press
    // itself stops the dispatch it was called from.
    uint64_t pressId_ = 0;
    Handle<Node> lastClick_;
    Handle<Node> hover_;
    bool hasMouse_ = false;
    bool hasPendingMove_ = false;
    Vec2 pendingMove_;
    int hookId_ = 0;
};

}  // namespace engine
