/*
 * Turns a sector's reward text into its label on the wheel, keeping the parsed goods in `rew`.
 */
#include "economy/TurntableItem.h"

#include "config/RewardString.h"
#include "foundation/LoadMgr.h"

void TurntableItem::RemapRefs(const engine::RefMap& map) {
    map.Remap(icon);
    map.Remap(value);
}

void TurntableItem::Init(const TurntableData& data) {
    auto parsed = RewardString::Parse(data.reward);
    rew = parsed ? parsed.Value() : std::vector<RewardItem>{};
    engine::Text* label = value.Get();
    // An unreadable reward leaves `rew` empty and lands here too: it shows "x1" and the icon stays
    // as it was.
    if (rew.size() != 1) {
        if (label) label->SetText("x1");
        return;
    }
    if (label) label->SetText("x" + std::to_string(rew[0].nAmount));
    if (engine::Image* picture = icon.Get()) {
        picture->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", "prop" + std::to_string(rew[0].nPropID)));
        picture->SetNativeSize();
    }
}
