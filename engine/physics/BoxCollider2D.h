#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned rectangle in the node's space, centred on the offset.
class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    // Canvas units.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShape(ShapeSink& sink) const override;

private:
    Vec2 size_{100, 100};
};

}  // namespace engine
