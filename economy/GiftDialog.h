#pragma once

#include <functional>
#include <vector>

#include "config/StoreData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

class GiftItem;
class MButton;

// The starter gift pack's offer: its goods, its price and the time left. Buying goes through
// the store; the completed purchase ("GiftBuyCallBack") closes the dialog.
class GiftDialog : public engine::ComponentOf<GiftDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/GiftDialog";
    // Where the goods rise from when the offer opens by itself.
    static constexpr float kRiseFromY = -156;

    std::vector<engine::Handle<GiftItem>> items;
    engine::Handle<engine::Node> buyBtn;
    engine::Handle<engine::Text> priceTex;
    engine::Handle<engine::Text> countdownTex;
    // After the close button has closed the dialog.
    std::function<void()> closeBack;
    StoreData data;

    void Show(bool isEnter);
    void Buy(MButton* btn);
    void CloseBtn(MButton* btn);
    // Counts the offer's time down in countdownTex.
    void Countdown();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // "GiftBuyCallBack": the bundle is bought.
    void _success();

    engine::Tween countdownTw_;
    bool bClosing_ = false;
};
