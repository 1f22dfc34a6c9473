#pragma once

#include "engine/core/Math.h"

// One plot of a flower bed: it gets its seedling once level `unlock` is passed.
struct FlowerSpot {
    int unlock = 0;
    engine::Vec2 pos;

    friend bool operator==(const FlowerSpot&, const FlowerSpot&) = default;
};
