#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/MeshColorModifier.h"

// Colours a UI element's mesh with a colour gradient along its height or width.
class UIGradientColor : public engine::ComponentOf<UIGradientColor, engine::MeshColorModifier> {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };
    // A colour gradient: keys of (time in [0, 1], colour), blended linearly, clamped outside.
    struct Gradient {
        std::vector<std::pair<float, engine::Color>> keys{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
        engine::Color Evaluate(float t) const;
    };

    Type GradientType = Type::Vertical;
    float Offset = 0;
    Gradient gradient;

    void ModifyColors(std::span<const engine::Vec2> positions,
                      std::span<engine::Color> colors) const override;
};
