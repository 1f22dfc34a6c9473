#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A line through the points, solid from both sides: thin walls and floors. Each segment is
// a two-sided Box2D edge, so circles slide across the joints without catching.
class EdgeCollider2D : public ComponentOf<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D();

    // Canvas units, relative to the offset; at least two.
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_;
};

}  // namespace engine
