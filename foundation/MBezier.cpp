/*
 * Evaluates quadratic and cubic Bezier curves and samples them into a list of points. CreatorBy
 * makes its relative control points absolute and forwards to Creator, which clears and refills the
 * vector that Buffer takes from the current context. Quadratic and cubic forms share that vector,
 * so a caller that needs two curves at once has to copy the first.
 */
#include "foundation/MBezier.h"

#include <algorithm>

#include "engine/core/Context.h"

using engine::Vec3;

Vec3 MBezier::GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vec3 MBezier::GetPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::span<const Vec3> MBezier::Creator(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount) {
    vertexCount = std::max(1, vertexCount);
    std::vector<engine::Vec3>& vertexs = Buffer();
    vertexs.clear();
    vertexs.push_back(p0);
    for (int i = 1; i < vertexCount; ++i)
        vertexs.push_back(GetPoint(static_cast<float>(i) / static_cast<float>(vertexCount), p0, p1, p2));
    // Both end points are stored as given, not computed. With vertexCount 1 the loop does not run
    // and just these two remain.
    vertexs.push_back(p2);
    return vertexs;
}

std::span<const Vec3> MBezier::Creator(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount) {
    // A count of 0 would make the loop below divide 0 by 0.
    vertexCount = std::max(1, vertexCount);
    std::vector<engine::Vec3>& vertexs = Buffer();
    vertexs.clear();
    // Includes both ends: a vertexCount of 4 samples t at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= vertexCount; ++i)
        vertexs.push_back(GetPoint(static_cast<float>(i) / static_cast<float>(vertexCount), p0, p1, p2, p3));
    return vertexs;
}

std::span<const Vec3> MBezier::CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, int vertexCount) {
    // With p0 at (10, 0, 0), an offset p1 of (0, 5, 0) becomes the control point (10, 5, 0).
    return Creator(p0, p0 + p1, p2, vertexCount);
}

std::span<const Vec3> MBezier::CreatorBy(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int vertexCount) {
    return Creator(p0, p0 + p1, p0 + p2, p3, vertexCount);
}

std::vector<engine::Vec3>& MBezier::Buffer() {
    return engine::Context::Current().Get<Points>().vertexs;
}

void MBezier::Install(engine::Context& context) {
    context.Install<Points>();
}
