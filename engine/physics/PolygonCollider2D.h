#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not, either winding) in the node's space.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D();

    // Canvas units, relative to the offset.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
