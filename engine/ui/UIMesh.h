#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The shape a graphic draws itself: vertices in its node's local space and triangles as
// triples of vertex indices, all in the graphic's colour. The renderer keeps one and clears
// it for each graphic, so filling it allocates nothing once its capacity has grown.
struct UIMesh {
    std::vector<Vec2> positions;
    std::vector<int> indices;

    void Clear() {
        positions.clear();
        indices.clear();
    }
};

}  // namespace engine
