#pragma once

#include <functional>
#include <memory>

#include "config/LvSpot.h"
#include "config/LvType.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ItemBase.h"
#include "map/LvStatus.h"

class MButton;

// A level button on the map. It evaluates its own state from the player's progress, shows the
// picture of that state, and reports selection and the need to block input through callbacks
// the scroll view installs. A tap opens the level dialog; a locked level ignores taps.
class Lv : public engine::ComponentOf<Lv, ItemBase> {
public:
    engine::Handle<engine::Image> icon;
    // The badge of an OutputTime level whose function has not been announced yet.
    engine::Handle<engine::Node> unlockIcon;
    engine::Handle<engine::Text> value;
    // The picture per state (the scroll's lvSprites).
    std::function<std::shared_ptr<engine::Sprite>(LvStatus)> gSprite;
    std::function<void(bool isInit, bool isClick, Lv* lv)> selectedCallback;
    // Asks the scroll to enable (true) or disable its input shield.
    std::function<void(bool)> maskCallback;
    LvStatus curSt = LvStatus::None;
    LvSpot spot;
    // An opening of this level is in progress.
    bool isOut = false;
    LvType lType = LvType::Ordinary;
    // From Init until the first state change has been handled.
    bool isInit = false;

    // Takes the spot, shows the button at spot.pos and evaluates its state.
    void Init(const LvSpot& spot);
    // Re-evaluates the state. False when it is unchanged (nothing else happens); otherwise
    // shows the new look, and true exactly when a passed OutputTime level announced its
    // function ("LvFunction") just now.
    bool SetState();
    // Shows `st` without any other effect: a level that waits behind an unopened chest looks
    // locked until the next SetState.
    void ForceChangeState(LvStatus st);
    // The button's handler: opens the level unless an opening is in progress.
    void Click(MButton* btn);
    // Opens the level dialog after a short shielded pause; nothing for a locked level. With
    // isAuto the opening was not a tap (the level to play opens by itself).
    void Jump(bool isAuto);
    void Destroy() override;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;

private:
    void _show();
    // A dialog is open over the map.
    static bool DialogOpen();
};
