#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

// Curved moves. Each animates a progress t from 0 to 1 over `delay` seconds (the default
// easing) and places the node on the curve at t on every update; the node is the tween's
// target, so killing by target or destroying the node stops it.
class TweenCurveExtend {
public:
    // Local position along the quadratic Bezier p1 -> p2 (control) -> p3.
    static engine::Tween DOLocalBezier(engine::Node* self, float delay, engine::Vec3 p1, engine::Vec3 p2,
                                       engine::Vec3 p3);
    // Local position along the path through the points (equal time per segment), e.g. the
    // points of MBezier::Creator. The points are copied once, when the tween is made.
    static engine::Tween DOLocalBezier(engine::Node* self, float delay, std::span<const engine::Vec3> ay_pos);
    // The same in world position.
    static engine::Tween DOBezier(engine::Node* self, float delay, engine::Vec3 p1, engine::Vec3 p2,
                                  engine::Vec3 p3);
    static engine::Tween DOBezier(engine::Node* self, float delay, std::span<const engine::Vec3> ay_pos);
};
