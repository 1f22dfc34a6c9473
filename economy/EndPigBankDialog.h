#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

// The short dialog after each won normal level: the level's share goes into the piggy bank
// at once, and the dialog counts the bank up and the share down, then closes by itself.
class EndPigBankDialog : public engine::ComponentOf<EndPigBankDialog, DialogBase> {
public:
    engine::Handle<engine::Text> nowGoldText;
    engine::Handle<engine::Text> addGoldext;
    engine::Handle<engine::SkeletonAnimation> anim;
    int32_t addGold = 0;
    int32_t nowGold = 0;
    int32_t endGold = 0;
    // Runs after the dialog has gone.
    std::function<void()> func_callback_close;

    // Shows a share the bank has saved already with the win (LevelWin): it counts from
    // `bankBefore` to `bankAfter` (a full bank stays full) and saves nothing.
    void Show(int addGoldCount, int bankBefore, int bankAfter);

    void RemapRefs(const engine::RefMap& map) override;

private:
    void CountUp();
};
