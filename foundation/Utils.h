#pragma once

#include "engine/core/Math.h"

// Vector shorthands. Vectors are plain values here, so no shared temporaries are needed to
// keep per-frame code free of allocations.
class Utils {
public:
    static constexpr engine::Vec3 Vec3(float x, float y, float z) { return {x, y, z}; }
    static constexpr engine::Vec3 Vec3(float v) { return {v, v, v}; }
    // Converts to a 3-float vector with z = 0 where one is expected.
    static constexpr engine::Vec2 Vec2(float x, float y) { return {x, y}; }
    static constexpr engine::Vec2 Vec2(float v) { return {v, v}; }
};
