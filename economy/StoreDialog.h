#pragma once

#include <functional>
#include <vector>

#include "economy/StoreItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/DialogBase.h"

class MButton;

// The store: one row per product of the kinds Ordinary and None, in catalogue order. Opened
// from a level or a challenge it keeps the advert banner out of the way while it is up.
class StoreDialog : public engine::ComponentOf<StoreDialog, DialogBase> {
public:
    std::vector<engine::Handle<StoreItem>> items;
    std::function<void()> func_callback_close;

    // `is_store_open`: opened from a store button or the gold counter, rather than because
    // gold ran short.
    void Show(bool is_store_open);
    void ClickClose(MButton* btn);
    void _close();

    void RemapRefs(const engine::RefMap& map) override;

private:
    static bool InLevelScene();
    // Whether Show hid a banner that was up, so closing brings back only what was there.
    bool bHidBanner_ = false;
};
