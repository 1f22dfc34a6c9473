/*
 * Remembers the offset last put on a node and writes only the difference to the next one, so
 * changes made by others in between survive.
 */
#include "engine/anim/MotionApplier.h"

#include "engine/core/Node.h"

namespace engine {

void MotionApplier::Apply(Node& node, const Motion& motion, double t) {
    if (motion.kind == Motion::Kind::None) {
        Remove(node);
        return;
    }
    const Motion::Offset next = motion.At(t);
    Vec3 p = node.LocalPosition();
    p.y += next.dy - applied_.dy;
    node.SetLocalPosition(p);
    Vec3 s = node.LocalScale();
    // Scale is a factor, so the old one is divided out rather than subtracted.
    const float factor = next.scale / applied_.scale;
    node.SetLocalScale({s.x * factor, s.y * factor, s.z});
    node.SetLocalRotation(node.LocalRotation() + next.degrees - applied_.degrees);
    applied_ = next;
    active_ = true;
}

void MotionApplier::Remove(Node& node) {
    if (!active_) return;
    // Amplitude 0 yields the neutral offset, which leaves only the taking back.
    Apply(node, Motion{Motion::Kind::Pulse, 0, 1}, 0);  // the zero offset
    applied_ = {};
    active_ = false;
}

}  // namespace engine
