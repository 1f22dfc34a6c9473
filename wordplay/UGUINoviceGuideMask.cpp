/*
 * Frames a target with a dim layer and lets touches through at one chosen spot. SetTarget and the
 * per-frame Update both raise _canRefresh and call _RefreshView, which measures the target in the
 * mask's own space and passes the corners to _SetTarget. The mesh is marked dirty there when the
 * corners change, and PopulateMesh then builds the frame from them. HitTestLocal works apart from
 * the hole and consults _RaycastTarget alone.
 */
#include "wordplay/UGUINoviceGuideMask.h"

namespace Novice {

void UGUINoviceGuideMask::RemapRefs(const engine::RefMap& map) {
    map.Remap(_HollowingOutTarget);
    map.Remap(_RaycastTarget);
    map.Remap(_cacheTrans);
}

void UGUINoviceGuideMask::Awake() {
    _cacheTrans = GetNode();
}

void UGUINoviceGuideMask::Update() {
    // The target may move (a ball rolls): measure it again every frame.
    _canRefresh = true;
    _RefreshView();
}

void UGUINoviceGuideMask::SetTarget(engine::Node* target) {
    _HollowingOutTarget = target;
    _canRefresh = true;
    _RefreshView();
}

void UGUINoviceGuideMask::_RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::Node* target = _HollowingOutTarget.Get();
    engine::Node* self = _cacheTrans.Get();
    // _cacheTrans is filled in Awake, so a target set earlier gets zero corners until a later
    // refresh.
    if (!target || !self) {
        _SetTarget({}, {});
        MarkDirty();
        return;
    }
    const engine::Rect bounds = target->RelativeBounds(self);
    _SetTarget({bounds.x, bounds.y, 0}, {bounds.x + bounds.width, bounds.y + bounds.height, 0});
}

void UGUINoviceGuideMask::_SetTarget(engine::Vec3 tarMin, engine::Vec3 tarMax) {
    // A target that stays still stops here, so the every-frame measuring does not rebuild the
    // mesh.
    if (tarMin == _targetMin && tarMax == _targetMax) return;
    _targetMin = tarMin;
    _targetMax = tarMax;
    MarkDirty();
}

bool UGUINoviceGuideMask::PopulateMesh(engine::UIMesh& mesh) const {
    const engine::Vec3 zero{};
    if (_targetMin == zero && _targetMax == zero) return false;
    engine::Node* node = GetNode();
    if (!node) return false;
    const engine::Vec2 size = node->Size();
    const engine::Vec2 pivot = node->Pivot();
    const float w = size.x, h = size.y, px = pivot.x, py = pivot.y;
    // kFrameTriangles relies on this order: outer corners, then hole corners, each clockwise from
    // the top left. A 100 by 50 node with pivot 0.5 starts at (-50, 25).
    mesh.positions.push_back({-w * px, (1 - py) * h});
    mesh.positions.push_back({(1 - px) * w, (1 - py) * h});
    mesh.positions.push_back({(1 - px) * w, -py * h});
    mesh.positions.push_back({-w * px, -py * h});
    mesh.positions.push_back({_targetMin.x, _targetMax.y});
    mesh.positions.push_back({_targetMax.x, _targetMax.y});
    mesh.positions.push_back({_targetMax.x, _targetMin.y});
    mesh.positions.push_back({_targetMin.x, _targetMin.y});
    mesh.indices.insert(mesh.indices.end(), kFrameTriangles.begin(), kFrameTriangles.end());
    return true;
}

bool UGUINoviceGuideMask::HitTestLocal(engine::Vec2 local) const {
    if (!engine::Image::HitTestLocal(local)) return false;
    engine::Node* pass = _RaycastTarget.Get();
    if (!pass || !pass->ActiveInHierarchy()) return true;
    // The point goes through world space because the target need not share the mask's parent or
    // scale.
    const engine::Vec2 world = GetNode()->TransformPoint(local);
    return !pass->LocalRect().Contains(pass->InverseTransformPoint(world));
}

}  // namespace Novice
