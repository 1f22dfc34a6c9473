#pragma once

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A component that recolours the vertices of the graphic on its node each time it is drawn
// (a colour gradient, say). Positions are in the node's local space; the colours arrive
// already tinted by the graphic and are replaced or modified in place.
class MeshColorModifier : public Component {
public:
    virtual void ModifyColors(std::span<const Vec2> positions, std::span<Color> colors) const = 0;

protected:
    MeshColorModifier() = default;
    MeshColorModifier(const MeshColorModifier&) = default;
};

}  // namespace engine
