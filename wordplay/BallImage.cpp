/*
 * Hit testing against the circle centred in the node's rectangle: 100 by 80 gives radius 40.
 */
#include "wordplay/BallImage.h"

#include <algorithm>

#include "engine/core/Node.h"

bool BallImage::HitTestLocal(engine::Vec2 local) const {
    const engine::Rect rect = GetNode()->LocalRect();
    const engine::Vec2 d = local - rect.Center();
    const float r = std::min(rect.width, rect.height) * 0.5f;
    return d.x * d.x + d.y * d.y <= r * r;
}
