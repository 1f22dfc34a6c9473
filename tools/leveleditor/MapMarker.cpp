/*
 * Reports a press through onSelected and moves the node with the pointer. OnBeginDrag must come
 * first, as it stores the offset OnDrag adds.
 */
#include "tools/leveleditor/MapMarker.h"

#include "engine/core/Node.h"

void MapMarker::OnPointerDown(engine::PointerEventData&) {
    if (onSelected) onSelected(this);
}

void MapMarker::OnInitializePotentialDrag(engine::PointerEventData& e) {
    // Marker drags start at once: a marker moved a few units is what the author meant.
    e.useDragThreshold = false;
}

void MapMarker::OnBeginDrag(engine::PointerEventData& e) {
    engine::Node* node = GetNode();
    const engine::Node* parent = node->Parent();
    if (!parent) return;
    const engine::Vec3 p = node->LocalPosition();
    const engine::Vec2 press = parent->InverseTransformPoint(e.pressPosition);
    // A marker at x 100 pressed at 90 stores 10; with the pointer at 150 it goes to 160. Each
    // position is computed afresh, so no rounding error builds up over a drag.
    grab_ = {p.x - press.x, p.y - press.y};
}

void MapMarker::OnDrag(engine::PointerEventData& e) {
    engine::Node* node = GetNode();
    const engine::Node* parent = node->Parent();
    if (!parent) return;
    const engine::Vec2 at = parent->InverseTransformPoint(e.position);
    const engine::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({at.x + grab_.x, at.y + grab_.y, p.z});
}

void MapMarker::OnEndDrag(engine::PointerEventData&) {}
