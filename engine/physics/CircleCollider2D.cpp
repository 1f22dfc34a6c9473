/*
 * Hands its radius to the sink as one circle around the offset.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    // A negative radius becomes 0, which AddCircle drops.
    radius = std::max(0.0f, radius);
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShape(ShapeSink& sink) const {
    sink.AddCircle({0, 0}, radius_);
}

}  // namespace engine
