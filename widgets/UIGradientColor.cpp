/*
 * Recolours mesh vertices by where each lies between the lowest and highest coordinate on the
 * chosen axis.
 */
#include "widgets/UIGradientColor.h"

#include <algorithm>

// Keys must be in ascending time order, since the first key at or after t ends the search. With
// keys at 0, 0.5 and 1, t = 0.25 blends the first two half and half.
engine::Color UIGradientColor::Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float f = span > 0 ? (t - keys[i - 1].first) / span : 1;
            return engine::Lerp(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}

void UIGradientColor::ModifyColors(std::span<const engine::Vec2> positions,
                                   std::span<engine::Color> colors) const {
    if (positions.empty()) return;
    auto coordinate = [this](engine::Vec2 p) { return GradientType == Type::Horizontal ? p.x : p.y; };
    float smallest = coordinate(positions[0]), largest = smallest;
    for (auto p : positions) {
        smallest = std::min(smallest, coordinate(p));
        largest = std::max(largest, coordinate(p));
    }
    float range = largest - smallest;
    for (size_t i = 0; i < positions.size(); ++i) {
        // For coordinates from 0 to 200, a vertex at 50 gets t = 0.25, and an Offset of 0.1 reads
        // the gradient at 0.15. A mesh with no extent uses t = 0. The result replaces the vertex
        // colour, alpha included.
        float t = range > 0 ? (coordinate(positions[i]) - smallest) / range : 0;
        colors[i] = gradient.Evaluate(t - Offset);
    }
}
