#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips drawing and raycasts of everything below this node to the node's rectangle
// (scroll views use it for their viewport).
class RectMask2D : public ComponentOf<RectMask2D> {};

}  // namespace engine
