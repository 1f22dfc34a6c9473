/*
 * Moves a content node behind a view by drag, wheel, inertia and code. ComputeBounds measures both
 * in the view's local space, CalculateOffset tells how far the content is past an end, and
 * ViewToContent turns that into a change of anchored position. Drag and wheel handlers move the
 * content directly; LateUpdate then springs, glides or clamps it, measures the drag velocity and
 * reports changes. Distances must be converted between the two spaces before they are mixed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Returns a reference so that per-axis code can write to the component; axis 0 is x, anything else
// y.
float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

bool Approximately(float a, float b) {
    // The tolerance is 1e-5 for values up to 1 and grows with larger ones: about 0.01 at 1000.
    return std::fabs(a - b) <= 1e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// How far the content gives when pulled `overStretching` beyond an end of a view of
// `viewSize`: less and less the further it is pulled, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // Pulled 100 past the end of a view of 200: 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 / 1.275)
    // * 200 gives about 43. The sign of the pull is kept.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

// Copies settings and listeners; a running drag, the velocity and the last reported position are
// not taken over.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf<ScrollRect>(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

// Every node handle the class holds has to pass through the map, so a new one needs a line here.
void ScrollRect::RemapRefs(const RefMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

Node* ScrollRect::ViewNode() const {
    Node* view = viewport.Get();
    return view ? view : GetNode();
}

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    Node* viewNode = ViewNode();
    Node* contentNode = content.Get();
    if (!viewNode || !contentNode) return false;
    Affine2D viewWorld = viewNode->WorldMatrix();
    // A view scaled to zero has no inverse, so there is nothing to measure against.
    if (viewWorld.a * viewWorld.d - viewWorld.b * viewWorld.c == 0) return false;

    Rect vr = viewNode->LocalRect();
    view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};

    Affine2D toView = viewWorld.Inverse() * contentNode->WorldMatrix();
    Rect r = contentNode->LocalRect();
    const Vec2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vec2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
    // The content may be rotated or scaled relative to the view, so its box is taken around all
    // four transformed corners.
    for (Vec2 corner : corners) {
        Vec2 p = toView.Apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }

    Vec2 size = max - min;
    Vec2 centre = (min + max) * 0.5f;
    Vec2 excess = view.Size() - size;
    Vec2 pivot = contentNode->Pivot();
    // Content smaller than the view is widened to the view's size, with the spare room placed by
    // its pivot. In a view 0..100, content 0..60 with pivot 0 has centre 30 and excess 40; the
    // centre becomes 50 and the bounds 0..100. It therefore counts as in place when resting
    // against the edge its pivot picks.
    for (int axis = 0; axis < 2; ++axis) {
        if (Axis(excess, axis) <= 0) continue;
        Axis(centre, axis) -= Axis(excess, axis) * (Axis(pivot, axis) - 0.5f);
        Axis(size, axis) = Axis(view.Size(), axis);
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
    return true;
}

// Returns the view-space correction that brings the content back within its ends after a move by
// `delta`, or zero if it is already there. In a view 0..100, content at 10..210 gives x = -10.
// Gaps up to 0.001 are ignored as rounding, and an axis that does not scroll yields zero.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds.min + delta;
    Vec2 max = contentBounds.max + delta;
    if (horizontal) {
        float maxOffset = view.max.x - max.x;
        float minOffset = view.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = view.max.y - max.y;
        float minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Anchored positions change in the space of the content's parent, so a view-space distance goes
// through world space to get there. When the view is that parent, the two spaces are the same.
Vec2 ScrollRect::ViewToContent(Vec2 v) const {
    Node* contentNode = content.Get();
    Node* parent = contentNode ? contentNode->Parent() : nullptr;
    Node* viewNode = ViewNode();
    if (!parent || parent == viewNode) return v;
    return parent->WorldMatrix().Inverse().ApplyVector(viewNode->WorldMatrix().ApplyVector(v));
}

Vec2 ScrollRect::ContentToView(Vec2 v) const {
    Node* contentNode = content.Get();
    Node* parent = contentNode ? contentNode->Parent() : nullptr;
    Node* viewNode = ViewNode();
    if (!parent || parent == viewNode) return v;
    return viewNode->WorldMatrix().Inverse().ApplyVector(parent->WorldMatrix().ApplyVector(v));
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    Node* contentNode = content.Get();
    if (!contentNode) return;
    Vec2 current = contentNode->AnchoredPosition();
    // An axis that does not scroll keeps its present value, whatever the caller worked out.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!(position == current)) contentNode->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return 0;
    float contentSize = Axis(bounds.Size(), axis);
    float viewSize = Axis(view.Size(), axis);
    // Nothing is hidden, so the division below would be by about zero; the answer is just which
    // side the content lies on.
    if (contentSize <= viewSize || Approximately(contentSize, viewSize))
        return Axis(view.min, axis) > Axis(bounds.min, axis) ? 1.0f : 0.0f;
    // View 0..100 and content -50..250: 50 of the 200 hidden units lie before the view, giving
    // 0.25.
    return (Axis(view.min, axis) - Axis(bounds.min, axis)) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    // The second call measures the bounds again, so it sees the move made by the first.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return;
    float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    // The inverse of NormalizedOnAxis: 0.25 of 200 hidden units puts the content's lower edge 50
    // below the view's. The value is not clamped, so one outside 0..1 goes past an end.
    float wantedMin = Axis(view.min, axis) - value * hidden;
    Vec2 shift;
    Axis(shift, axis) = wantedMin - Axis(bounds.min, axis);
    Vec2 position = content->AnchoredPosition();
    Vec2 moved = position + ViewToContent(shift);
    if (std::fabs(Axis(moved, axis) - Axis(position, axis)) <= 0.01f) return;
    // Only the requested axis is written, even if the conversion moved the other one as well.
    Axis(position, axis) = Axis(moved, axis);
    content->SetAnchoredPosition(position);
    // Otherwise an earlier glide would carry the content away from the position just set.
    Axis(velocity_, axis) = 0;
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Clears the remains of an earlier glide, which would otherwise be blended into the velocity
    // measured during the drag.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    Node* contentNode = content.Get();
    if (!contentNode) return;
    // From where the drag begins, not the press, so the content does not jump by the threshold.
    pointerStartLocal_ = ViewNode()->InverseTransformPoint(e.position);
    contentStartPosition_ = contentNode->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    Node* contentNode = content.Get();
    Bounds view, bounds;
    if (!dragging_ || !contentNode || !ComputeBounds(view, bounds)) return;
    Vec2 local = ViewNode()->InverseTransformPoint(e.position);
    // Worked out from the start of the drag, not the last event, so errors do not add up and the
    // content stays under the pointer.
    Vec2 position = contentStartPosition_ + ViewToContent(local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(view, bounds, ContentToView(position - contentNode->AnchoredPosition()));
    // First stop exactly at the end, then let elastic content give a little. With an offset of
    // -100 in a view of 200, the content ends about 43 past the end instead of 100.
    position += ViewToContent(offset);
    if (movementType == MovementType::Elastic) {
        Vec2 rubber{offset.x != 0 ? RubberDelta(offset.x, view.Size().x) : 0,
                    offset.y != 0 ? RubberDelta(offset.y, view.Size().y) : 0};
        position -= ViewToContent(rubber);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    Node* contentNode = content.Get();
    Bounds view, bounds;
    if (!contentNode || !ComputeBounds(view, bounds)) return;
    // The wheel turned away from the user shows what lies above: the content moves down.
    Vec2 delta = e.scrollDelta;
    if (vertical && !horizontal) {
        // A one-axis view follows whichever wheel direction is stronger. Vertical only, (3, 1)
        // becomes (0, -3); horizontal only, (1, 3) becomes (3, 0).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = -delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) scrolling_ = true;
    Vec2 current = contentNode->AnchoredPosition();
    Vec2 position = current - delta * scrollSensitivity;
    // Elastic content may pass the end here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += ViewToContent(CalculateOffset(view, bounds, ContentToView(position - current)));
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    Node* contentNode = content.Get();
    Bounds view, bounds;
    if (!contentNode || !ComputeBounds(view, bounds)) return;
    float dt = Time::UnscaledDeltaTime();
    // Measured before this frame's movement, with no extra delta: how far the content is past an
    // end right now.
    Vec2 offset = ViewToContent(CalculateOffset(view, bounds, {}));
    if (dt > 0) {
        // The pointer owns the position during a drag, so spring and inertia wait until it ends.
        if (!dragging_ && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
            Vec2 position = contentNode->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& p = Axis(position, axis);
                float& v = Axis(velocity_, axis);
                float off = Axis(offset, axis);
                if (movementType == MovementType::Elastic && off != 0) {
                    // Beyond an end: spring back, slower after a wheel step so it reads as one.
                    float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                    p = SmoothDamp(p, p + off, v, smoothTime, dt);
                    if (std::fabs(v) < 1) v = 0;
                } else if (inertia) {
                    // Raising the rate to the power of dt makes the slowdown independent of the
                    // frame rate: at 0.25, half the speed is left after half a second. Below 1
                    // unit per second the glide stops.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    p += v * dt;
                } else {
                    v = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                Vec2 current = contentNode->AnchoredPosition();
                // The bounds still describe the content before this step, so the step is passed in
                // as the delta.
                Vec2 clampView = CalculateOffset(view, bounds, ContentToView(position - current));
                position += ViewToContent(clampView);
                // Stopped by an end: nothing is left to carry on with.
                if (clampView.x != 0) velocity_.x = 0;
                if (clampView.y != 0) velocity_.y = 0;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia && hasPrev_) {
            // Tracks the drag's speed so that inertia can carry on after release. Each frame
            // blends in part of the new measurement, a fifth at dt = 0.02 and all of it from 0.1
            // up, which smooths out uneven pointer movement.
            Vec2 measured = (contentNode->AnchoredPosition() - prevPosition_) / dt;
            float t = std::min(1.0f, dt * 10);
            velocity_ = velocity_ + (measured - velocity_) * t;
        }
    }

    Vec2 position = contentNode->AnchoredPosition();
    // Measured again because the content may have moved above. A resized view or content counts as
    // a change too, and the first pass always reports.
    ComputeBounds(view, bounds);
    if (!hasPrev_ || !(position == prevPosition_) || !(view == prevView_) || !(bounds == prevContent_)) {
        hasPrev_ = true;
        // Stored before the listeners run, so a move made by one of them is noticed on the next
        // pass.
        prevPosition_ = position;
        prevView_ = view;
        prevContent_ = bounds;
        onValueChanged.Invoke(NormalizedPosition());
    }
    scrolling_ = false;
}

// Drops the drag and the glide so that neither resumes on enabling; the last reported position is
// kept, so an unchanged view does not report again.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

}  // namespace engine
