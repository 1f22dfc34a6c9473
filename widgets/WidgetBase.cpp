/*
 * Applies a screen scale factor once, in Awake, to the node's local scale, its size or both, each
 * with its own mode.
 */
#include "widgets/WidgetBase.h"

#include "engine/core/Node.h"
#include "foundation/SceneMgr.h"

float WidgetBase::Factor(EnumScaleMode mode) {
    switch (mode) {
        case EnumScaleMode::ScaleX:
            return SceneMgr::scale().x;
        case EnumScaleMode::ScaleY:
            return SceneMgr::scale().y;
        case EnumScaleMode::ScaleMin:
            return SceneMgr::scale().min;
        case EnumScaleMode::ScaleMax:
            return SceneMgr::scale().max;
        case EnumScaleMode::None:
            break;
    }
    return 1;
}

void WidgetBase::Awake() {
    engine::Node* node = GetNode();
    if (kScaleMode != EnumScaleMode::None) {
        float f = Factor(kScaleMode);
        // The factor replaces the x and y scale the node had, whereas the size below is
        // multiplied: at 1.2, a size of 100 by 50 becomes 120 by 60.
        node->SetLocalScale({f, f, node->LocalScale().z});
    }
    if (kSizeMode != EnumScaleMode::None) {
        float f = Factor(kSizeMode);
        engine::Vec2 size = node->Size();
        node->SetSize({size.x * f, size.y * f});
    }
}

// Works from the current position, so calls add up: 40 twice lowers the element by 80.
void WidgetBase::_SetWidgetTopBang(float top) {
    engine::Vec3 p = GetNode()->LocalPosition();
    GetNode()->SetLocalPosition({p.x, p.y - top, p.z});
}
