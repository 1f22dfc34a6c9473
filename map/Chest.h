#pragma once

#include <functional>

#include "config/ChestSpot.h"
#include "config/ChestType.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "map/ChestStatus.h"
#include "map/ItemBase.h"

class MButton;

// A chest on the map: locked until its level is passed, then waiting to be opened (it shakes
// for attention and takes the selection arrow), then opened for good. A tap on a waiting chest
// opens its reward dialog.
class Chest : public engine::ComponentOf<Chest, ItemBase> {
public:
    static constexpr const char* kAtlas = "UI/LvUI";
    static constexpr const char* kAttentionId = "ChestAniAction";

    engine::Handle<engine::Image> bg;
    ChestStatus curSt = ChestStatus::None;
    ChestType cType = ChestType::None;
    std::function<void(bool isInit, bool isClick, Chest* chest)> selectedCallback;
    std::function<void(bool)> maskCallback;
    // After the chest's reward dialog has closed.
    std::function<void()> receivedCallback;
    // The running attention animation.
    engine::Sequence seq;
    ChestSpot spot;
    bool isInit = false;

    void Init(const ChestSpot& spot);
    // Re-evaluates the state; nothing more happens while it is unchanged.
    void SetState();
    // Opens a waiting chest: selection, a short shielded pause, then its reward dialog. The
    // chest counts as opened (saved) as soon as the dialog shows.
    void Click(MButton* btn = nullptr);
    void Destroy() override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;

private:
    void StopAttention();
};
