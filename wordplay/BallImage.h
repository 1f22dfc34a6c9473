#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

// The picture of a letter ball. Balls are round and lie against each other in the pile, so a
// tap counts only inside the circle the picture fills; the corners of its rectangle belong to
// the neighbours.
class BallImage : public engine::ComponentOf<BallImage, engine::Image> {
public:
    bool HitTestLocal(engine::Vec2 local) const override;
};
