#pragma once

#include <array>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace Novice {

// A dim layer with a rectangular hole: it draws its rectangle in its colour except around
// `_HollowingOutTarget`, and takes the touches on it except inside `_RaycastTarget`, which
// reach what lies below. The hole follows its target every frame.
class UGUINoviceGuideMask : public engine::ComponentOf<UGUINoviceGuideMask, engine::Image> {
public:
    // What the hole is cut around; none means no hole.
    engine::Handle<engine::Node> _HollowingOutTarget;
    // Touches inside this rectangle pass through; none means every touch is taken.
    engine::Handle<engine::Node> _RaycastTarget;
    // The hole's corners in the mask's local space; both zero while there is no hole.
    engine::Vec3 _targetMin{};
    engine::Vec3 _targetMax{};
    bool _canRefresh = false;
    engine::Handle<engine::Node> _cacheTrans;

    // The mesh's triangles, by vertex number: the frame between the outer rectangle (0-3)
    // and the hole (4-7).
    static constexpr std::array<int, 24> kFrameTriangles{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6,
                                                         6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};

    void SetTarget(engine::Node* target);
    void _RefreshView();
    void _SetTarget(engine::Vec3 tarMin, engine::Vec3 tarMax);

    bool PopulateMesh(engine::UIMesh& mesh) const override;
    // The touch filter.
    bool HitTestLocal(engine::Vec2 local) const override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Novice
