/*
 * Turns a size into one centred rectangle, rebuilt only when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    // A size of -20 by 30 becomes 20 by 30.
    size = {std::fabs(size.x), std::fabs(size.y)};
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShape(ShapeSink& sink) const {
    const float hx = size_.x / 2, hy = size_.y / 2;
    const Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    sink.AddPolygon(corners, 4);
}

}  // namespace engine
