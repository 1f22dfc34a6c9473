#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Context;
}

// Bezier points for the reward flights. The Creator forms fill the current game context's point
// buffer, which keeps its capacity, so building a curve every frame allocates nothing; the
// result is valid until the next Creator call. Main thread only.
class MBezier {
public:
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2
    static engine::Vec3 GetPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
    // (1 - t)^3 p0 + 3 (1 - t)^2 t p1 + 3 (1 - t) t^2 p2 + t^3 p3
    static engine::Vec3 GetPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);

    // vertexCount + 1 points: p0, the curve at i / vertexCount for i = 1 .. vertexCount - 1, p2.
    // A vertexCount below 1 counts as 1.
    static std::span<const engine::Vec3> Creator(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                 int vertexCount);
    // vertexCount + 1 points: the curve at i / vertexCount for i = 0 .. vertexCount.
    static std::span<const engine::Vec3> Creator(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                 engine::Vec3 p3, int vertexCount);
    // As Creator with the inner control points given relative to p0; the end point stays
    // absolute.
    static std::span<const engine::Vec3> CreatorBy(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                   int vertexCount);
    static std::span<const engine::Vec3> CreatorBy(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                   engine::Vec3 p3, int vertexCount);

    // Gives `context` its own point buffer.
    static void Install(engine::Context& context);

private:
    struct Points {
        std::vector<engine::Vec3> vertexs;
    };
    static std::vector<engine::Vec3>& Buffer();
};
