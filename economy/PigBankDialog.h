#pragma once

#include "config/StoreData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "foundation/DialogBase.h"

// The piggy bank's purchase dialog, opened from the map's entrance. Buying grants whatever the
// bank holds at the moment of the press; the dialog closes when that purchase completes
// ("BuySuccessCallBack").
class PigBankDialog : public engine::ComponentOf<PigBankDialog, DialogBase> {
public:
    engine::Handle<engine::Node> buyBtn;
    engine::Handle<engine::Text> priceTex;
    // The piggy-bank product of the store catalogue (Global::ayStoreData()).
    StoreData* data = nullptr;

    void Show();
    // The view's buy button.
    void ClickBuy();
    // The view's close button, and a completed purchase.
    void ClickClose();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool bClosing_ = false;
};
