#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/CallbackList.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class Node;

// Scrolls a content node inside a viewport: the content follows the pointer's drag, keeps
// moving after the release and slows down (inertia), springs back (elastic) or stops
// (clamped) at the ends, and follows the mouse wheel.
//
// Positions are the content's anchored position; the view and content bounds are measured in
// the viewport's local space, so the content may be scaled. normalizedPosition is 0 at the
// left/bottom end and 1 at the right/top end. onValueChanged gets the normalized position
// from LateUpdate of every frame in which the content moved or the bounds changed (whoever
// moved it), including the first frame.
//
// The movement runs on unscaled time: the UI must keep scrolling while the game is paused with
// a time scale of zero (dialogs over a paused level).
class ScrollRect : public ComponentOf<ScrollRect>,
                   public IPointerDownHandler,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<Node> content;
    // The visible window; this node when left empty.
    Handle<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Time in seconds to spring back from beyond an end (elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the velocity kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 1.0f;
    CallbackList<Vec2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Canvas units per second of the content's anchored position.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // Stops inertia when a press lands on the view (or is passed on to it by a widget inside).
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void RemapRefs(const RefMap& map) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    Node* ViewNode() const;
    // View and content bounds in the viewport's space; a content smaller than the view is
    // treated as filling it, placed by its pivot.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    // How far the content (moved by `delta`, viewport space) must move to be back in bounds.
    Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
    // Vectors between the viewport's space and the space of the content's anchored position.
    Vec2 ViewToContent(Vec2 v) const;
    Vec2 ContentToView(Vec2 v) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOnAxis(int axis) const;

    Vec2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    // What LateUpdate saw last, to notice movement and to measure the drag's velocity.
    bool hasPrev_ = false;
    Vec2 prevPosition_;
    Bounds prevView_;
    Bounds prevContent_;
};

}  // namespace engine
