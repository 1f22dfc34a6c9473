#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "foundation/DialogBase.h"

// The circle transition: a full-screen cover with a round hole whose radius ("_Slider")
// shrinks to close the screen and grows to open it again.
class CircleDialog : public engine::ComponentOf<CircleDialog, DialogBase> {
public:
    static constexpr float kOpenRadius = 800;
    std::shared_ptr<engine::Material> _ma;

    // isOpen: cover the screen (800 → 0); otherwise uncover it (0 → 800) and destroy itself.
    void Show(bool isOpen, std::function<void()> call);

protected:
    // No mask layer: the cover is the picture itself.
    void OnCreate() override;
};
