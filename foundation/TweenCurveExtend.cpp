/*
 * Moves a node along a curve by tweening a progress value and placing the node from it in the
 * callback. The public overloads only choose between local and world position: three control
 * points go to Curve, which evaluates the Bezier on each update, and a list of points goes to
 * Path, which interpolates between neighbours through PathPoint. Both return an empty tween with a
 * warning when there is nothing to move.
 */
#include "foundation/TweenCurveExtend.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "foundation/MBezier.h"

namespace {

// Needs at least one point. With three points, t = 0.75 gives x = 1.5: segment 1, halfway between
// the second and third points.
engine::Vec3 PathPoint(const std::vector<engine::Vec3>& points, float t) {
    // A single point has no segment, and size() - 2 below would wrap around as an unsigned value.
    if (points.size() == 1) return points.front();
    // The clamp keeps x from going negative, which could not be cast to an index, and from running
    // past the last point.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // At t = 1, x equals the last index, which starts no segment; the cap picks the final segment
    // with fraction 1, so the path ends exactly on the last point.
    const size_t segment = std::min(points.size() - 2, static_cast<size_t>(x));
    return engine::Lerp(points[segment], points[segment + 1], x - static_cast<float>(segment));
}

engine::Tween Curve(engine::Node* self, float delay, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                    bool world) {
    if (!self) {
        engine::Log::Warning("TweenCurveExtend: no node");
        return {};
    }
    // The callback holds a handle instead of the raw pointer, since the node may be destroyed
    // while the tween still exists.
    engine::Handle<engine::Node> node(self);
    return engine::Tweens::VirtualFloat(0, 1, delay,
                                        [node, p1, p2, p3, world](float t) {
                                            engine::Node* n = node.Get();
                                            if (!n) return;
                                            const engine::Vec3 p = MBezier::GetPoint(t, p1, p2, p3);
                                            // The flag is read on each update, and the points are
                                            // taken in that same space without conversion.
                                            if (world)
                                                n->SetWorldPosition(p);
                                            else
                                                n->SetLocalPosition(p);
                                        })
        .SetTarget(self);
}

// Progress is spread evenly over segments, not over distance, so the node moves faster along
// longer ones. With a single point it is held there for the whole `delay`.
engine::Tween Path(engine::Node* self, float delay, std::span<const engine::Vec3> ay_pos, bool world) {
    // An empty list is turned away here because PathPoint relies on having a point.
    if (!self || ay_pos.empty()) {
        engine::Log::Warning("TweenCurveExtend: no node or no points");
        return {};
    }
    engine::Handle<engine::Node> node(self);
    // Held by the callback for the tween's lifetime; the caller's buffer may be a shared
    // temporary (MBezier's) that the next curve overwrites.
    auto points = std::make_shared<const std::vector<engine::Vec3>>(ay_pos.begin(), ay_pos.end());
    return engine::Tweens::VirtualFloat(0, 1, delay,
                                        [node, points, world](float t) {
                                            engine::Node* n = node.Get();
                                            if (!n) return;
                                            const engine::Vec3 p = PathPoint(*points, t);
                                            if (world)
                                                n->SetWorldPosition(p);
                                            else
                                                n->SetLocalPosition(p);
                                        })
        .SetTarget(self);
}

}  // namespace

engine::Tween TweenCurveExtend::DOLocalBezier(engine::Node* self, float delay, engine::Vec3 p1,
                                              engine::Vec3 p2, engine::Vec3 p3) {
    return Curve(self, delay, p1, p2, p3, false);
}

engine::Tween TweenCurveExtend::DOLocalBezier(engine::Node* self, float delay,
                                              std::span<const engine::Vec3> ay_pos) {
    return Path(self, delay, ay_pos, false);
}

engine::Tween TweenCurveExtend::DOBezier(engine::Node* self, float delay, engine::Vec3 p1, engine::Vec3 p2,
                                         engine::Vec3 p3) {
    return Curve(self, delay, p1, p2, p3, true);
}

engine::Tween TweenCurveExtend::DOBezier(engine::Node* self, float delay,
                                         std::span<const engine::Vec3> ay_pos) {
    return Path(self, delay, ay_pos, true);
}
