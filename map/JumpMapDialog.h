#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "foundation/DialogBase.h"

// The small overlay that covers the map while the scroll view switches to another map
// ("Prefab/JumpMapDialog"): its icon spins a full turn clockwise every 0.4 s until the
// overlay is destroyed. The scroll view opens and closes it.
class JumpMapDialog : public engine::ComponentOf<JumpMapDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/JumpMapDialog";
    static constexpr float kTurnTime = 0.4f;

    engine::Handle<engine::Node> icon;
    engine::Tween seq;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
