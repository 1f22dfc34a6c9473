/*
 * Joins each point to the next with its own edge: three points give two edges, and fewer than two
 * give none.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-50, 0}, {50, 0}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShape(ShapeSink& sink) const {
    for (size_t i = 0; i + 1 < points_.size(); ++i) sink.AddEdge(points_[i], points_[i + 1]);
}

}  // namespace engine
