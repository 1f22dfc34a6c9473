/*
 * Keeps a list of corners, a 100 by 100 square around the origin until replaced, and passes it
 * whole to the shape sink.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() : points_{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(ShapeSink& sink) const {
    sink.AddPolygon(points_.data(), static_cast<int>(points_.size()));
}

}  // namespace engine
