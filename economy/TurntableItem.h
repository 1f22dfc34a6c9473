#pragma once

#include <vector>

#include "config/RewardItem.h"
#include "config/TurntableData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One sector's label on the wheel: the good's icon and "x" its amount ("x1" for a sector of
// several goods, whose icon the template keeps).
class TurntableItem : public engine::ComponentOf<TurntableItem> {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> value;
    // The sector's reward, one row per good.
    std::vector<RewardItem> rew;

    void Init(const TurntableData& data);

    void RemapRefs(const engine::RefMap& map) override;
};
