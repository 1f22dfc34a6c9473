#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/TurntableData.h"
#include "economy/inventory/PropID.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class MButton;
class Turntable;
class TurntableItem;

// The lucky wheel's dialog. From the map its button spins for free once a day, from a level
// the spin costs a watched video. The prize is drawn by weight before the wheel moves; the
// wheel stops on it, the prize is paid and flies to the gold counter, and the dialog closes
// by itself.
class TurntableDialog : public engine::ComponentOf<TurntableDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/TurntableDialog";

    engine::Handle<engine::ParticleSystem> eff;
    std::shared_ptr<engine::Sprite> spGold;
    engine::Handle<engine::Node> closeBtn;
    engine::Handle<MButton> adBtn;
    engine::Handle<MButton> ordinaryBtn;
    engine::Handle<engine::Text> adValue;
    engine::Handle<engine::Text> descTex;
    engine::Handle<Turntable> turntable;
    // One per sector, in the order of the sector table.
    std::vector<engine::Handle<TurntableItem>> items;
    // After the dialog has closed.
    std::function<void()> closeCallback;
    std::vector<TurntableData> cfgs;
    bool isMap = false;

    // From the map (the free spin) or a level (the video spin).
    void Show(bool isMap);
    void ClickAd(MButton* btn);
    void ClickOrdinary(MButton* btn);
    void ClickClose(MButton* btn);

    // The sector drawn by the last spin (-1 before one).
    int DrawnIndex() const { return drawn_; }

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;

private:
    void _luckDraw(bool isAds);
    void OnStop(bool isAds);
    // Flies the paid prize (already saved; the counters still show `shown`) to the counter.
    void _aniFlyer(engine::Vec3 pos, PropID propID, int count, int shown);

    int drawn_ = -1;
    bool bClosing_ = false;
};
