#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; the node's larger scale axis scales the radius.
class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
public:
    // Canvas units.
    float Radius() const { return radius_; }
    // Takes effect at once, also on a body in the world; contacts carry on.
    void SetRadius(float radius);

protected:
    void BuildShape(ShapeSink& sink) const override;

private:
    float radius_ = 50;
};

}  // namespace engine
