#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CurrentComponent.h"

class MButton;

// The piggy bank as drawn inside its purchase dialog: the amount, the progress bar with the
// marks at the buying threshold, and the close and buy buttons. The thresholds set on the
// template become the bank's thresholds when the view starts.
class PigBankView : public engine::ComponentOf<PigBankView> {
public:
    // The view created last in the current game context.
    static PigBankView* Current() { return CurrentComponent<PigBankView>::Get(); }

    engine::Handle<engine::Text> nowGoldText;
    engine::Handle<engine::Text> mixGoldRewardText;
    engine::Handle<engine::Text> maxGoldRewardText;
    // Its template text names the buying threshold as {0}.
    engine::Handle<engine::Text> contentText;
    engine::Handle<engine::Image> goldProgressImage;
    // The bar's rectangle, which the threshold marks are placed along.
    engine::Handle<engine::Node> progress;
    engine::Handle<engine::Node> progressLineTf;
    engine::Handle<engine::Node> progressMixTf;
    engine::Handle<MButton> closeButton;
    engine::Handle<MButton> okButton;
    engine::Handle<engine::SkeletonAnimation> anim;
    std::function<void()> onCloseClickAction;
    std::function<void()> onOkClickAction;
    int32_t nowGold = 0;
    int32_t mixGoldReward = 1600;
    int32_t maxGoldReward = 2000;

    void AddPigBankGold(int gold);
    // Empties the bank (after its purchase) and redraws.
    void ResetPigBankGold();
    void UpdateGold();
    void InitShow();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void Start() override;
};
