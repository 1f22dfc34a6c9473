#pragma once

#include <functional>
#include <string>

#include "config/StoreData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "foundation/DialogBase.h"
#include "services/SDKADV.h"

class MButton;

// The one dialog that hands goods to the player: a row of good cells, plain or inside an
// opening chest, with a claim button or a claim-double button (after a rewarded video) beside
// an underlined plain claim. Purchases and themes are granted when it opens; the other kinds
// when the player claims. Created by Global::CreateRewardDialog(), then one Show operation.
class RewardDialog : public engine::ComponentOf<RewardDialog, DialogBase> {
public:
    engine::Handle<engine::Node> tfGold;
    engine::Handle<engine::Node> tfLayerGift;
    engine::Handle<engine::Node> tfLayerSingle;
    // The row of good cells.
    engine::Handle<engine::Node> tfLayout;
    // One good cell, with children "Image" (holding "ThemeIcon") and "Text"; kept hidden.
    engine::Handle<engine::Node> tfCell;
    engine::Handle<MButton> btnReceive;
    engine::Handle<MButton> btnDouble;
    engine::Handle<MButton> btnReceiveUnderline;
    // Grants the goods times the multiplier; empty when they were granted on opening.
    std::function<void(int)> _get_reward;
    // On a claim, with true after a doubled one.
    std::function<void(bool)> func_callback_sure;
    // After the dialog has gone.
    std::function<void()> func_callback_close;
    SDKADV::REWARD_PLACE ADType = SDKADV::REWARD_PLACE::None;

    // A completed purchase: every good of the product, granted at once.
    void Show(const StoreData& data);
    // The same look for a purchase whose goods are saved already (the purchase and its record
    // are written together): it shows them and grants nothing.
    void ShowPurchased(const StoreData& data);
    // One good granted on claim; with a place other than None it can be doubled by a video.
    void Show(const std::string& key, int value, SDKADV::REWARD_PLACE _type);
    // One good in an opening chest, granted on claim, doubled by a video at AdChest.
    void ShowChest(const std::string& key, int value);
    // Theme number `idx` unlocked at once; with changeTheme it also becomes the background.
    void ShowTheme(int idx, bool changeTheme);

    void ClickReceive(MButton* button);
    void ClickDouble(MButton* button);
    void ClickClose(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;

private:
    void _open();
    void _ShowLayerSingle(bool showLight);
    void _ShowLayerGift(int kind);
    void _AddItemOne(const std::string& key, int value, bool b_write);
    // Plain claim, or double plus underlined claim.
    void ShowDoubleButtons(bool doubled);
    // Centres the cells of the row side by side.
    void ArrangeCells();
    engine::Node* AddCell();

    bool bClosing_ = false;
};
