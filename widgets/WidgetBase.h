#pragma once

#include "engine/core/Component.h"

// Rescales an element by one of the screen's scale factors when it is created.
class WidgetBase : public engine::ComponentOf<WidgetBase> {
public:
    enum class EnumScaleMode { None = 0, ScaleX = 1, ScaleY = 2, ScaleMin = 3, ScaleMax = 4 };

    bool bTopBang = false;
    EnumScaleMode kScaleMode = EnumScaleMode::None;
    EnumScaleMode kSizeMode = EnumScaleMode::None;

    // Lowers the element by `top`.
    void _SetWidgetTopBang(float top);
    static float Factor(EnumScaleMode mode);

protected:
    void Awake() override;
};
