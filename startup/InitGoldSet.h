#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// The gold counter on screens and dialogs: shows the player's gold when enabled and counts up
// or down to each new amount.
class InitGoldSet : public engine::ComponentOf<InitGoldSet> {
public:
    engine::Handle<engine::Text> textGold;

    // "UpdateMoney": counts the shown number from `last` to `end` over 0.2 s.
    void UpdateGold(int last, int end);

    void RemapRefs(const engine::RefMap& map) override { map.Remap(textGold); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween count_;
};
