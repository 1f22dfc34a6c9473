/*
 * Tests points against the node's rectangle; without a node nothing hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"

namespace engine {

bool Graphic::HitTestLocal(Vec2 local) const {
    Node* node = GetNode();
    return node && node->LocalRect().Contains(local);
}

}  // namespace engine
