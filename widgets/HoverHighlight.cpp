/*
 * Asks the event system for the hover target on each late update, then either hides the frame or
 * fits it over that target.
 */
#include "widgets/HoverHighlight.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"

void HoverHighlight::LateUpdate() {
    engine::Image* frame = imgFrame.Get();
    if (!frame) return;
    engine::Node* node = frame->GetNode();
    engine::Node* target = engine::EventSystem::Instance().HoverTarget();
    if (!target) {
        if (node->ActiveSelf()) node->SetActive(false);
        return;
    }
    // Dialogs opened later are later siblings: the frame goes back on top of them.
    engine::Node* self = GetNode();
    if (self->Parent() && self->SiblingIndex() + 1 != static_cast<int>(self->Parent()->Children().size()))
        self->SetAsLastSibling();
    const engine::Vec2 centre = target->TransformPoint(target->LocalRect().Center());
    const engine::Vec2 scale = target->LossyScale();
    const engine::Vec2 own = self->LossyScale();
    // Both world scales are needed because target and frame may sit under differently scaled
    // parents; fabs keeps a mirrored target's size positive. A target 100 wide at scale 2, seen
    // from a node at scale 1 with margin 10, gives a frame 220 wide.
    const engine::Vec2 size{std::fabs(target->Size().x * scale.x / own.x) + 2 * fMargin,
                            std::fabs(target->Size().y * scale.y / own.y) + 2 * fMargin};
    const engine::Vec2 local = self->InverseTransformPoint(centre);
    node->SetLocalPosition({local.x, local.y, 0});
    node->SetSize(size);
    if (!node->ActiveSelf()) node->SetActive(true);
}
