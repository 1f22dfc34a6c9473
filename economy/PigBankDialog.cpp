/*
 * Sells the bank's contents. Show looks up the product and lends its click handlers to the current
 * PigBankView, which owns the buttons. ClickBuy writes the bank's gold into the product, remembers
 * it and asks the store; the success event then leads to ClickClose.
 */
#include "economy/PigBankDialog.h"

#include "economy/PigBankData.h"
#include "economy/PigBankView.h"
#include "engine/core/Log.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/IAPManager.h"
#include "startup/Global.h"

void PigBankDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(buyBtn);
    map.Remap(priceTex);
}

void PigBankDialog::OnCreate() {
    DialogBase::OnCreate();
    // The event and the close button share one method, and bClosing_ makes a second call do
    // nothing.
    DispatcherMgr::On("BuySuccessCallBack", this, &PigBankDialog::ClickClose);
}

void PigBankDialog::OnDestroy() {
    DispatcherMgr::Off("BuySuccessCallBack", this, &PigBankDialog::ClickClose);
}

void PigBankDialog::Show() {
    data = nullptr;
    // Taken by reference because data keeps the entry's address: ClickBuy changes the shared
    // catalogue entry itself, and the entry must stay in place while the dialog uses it.
    for (StoreData& product : Global::ayStoreData())
        if (product.type == ProductType::Pig) {
            data = &product;
            break;
        }
    if (!data) engine::Log::Error("PigBankDialog: the store catalogue has no piggy-bank product");
    // Without a price from the store there is nothing the player could be asked to pay.
    if (!data || data->sPrice.empty()) {
        if (engine::Node* buy = buyBtn.Get()) buy->SetActive(false);
    } else if (engine::Text* price = priceTex.Get()) {
        price->SetText(data->sPrice);
    }
    Open(nullptr);
    if (PigBankView* view = PigBankView::Current()) {
        engine::Handle<PigBankDialog> self(this);
        // The view has one slot per button, so this replaces any earlier handler. The handle
        // covers a click that comes after the dialog has gone.
        view->onOkClickAction = [self] {
            if (PigBankDialog* dialog = self.Get()) dialog->ClickBuy();
        };
        view->onCloseClickAction = [self] {
            if (PigBankDialog* dialog = self.Get()) dialog->ClickClose();
        };
    }
    AnalyticsEvents::PigBankOpen(Global::nMaxLevel(), Global::bFirstDay());
}

void PigBankDialog::ClickBuy() {
    if (!data || bClosing_) return;
    AnalyticsEvents::PigBankClick(Global::nMaxLevel(), Global::bFirstDay());
    // The purchase grants what the bank holds now, not a fixed catalogue amount.
    data->item.Set("Money", PigBankData::instance().nowGold());
    // Saved before the store is asked, so the amount is on record however late the purchase
    // completes. A bank of 1700 puts 1700 both here and in the product's Money.
    PigBankData::instance().RememberPressedGold(PigBankData::instance().nowGold());
    IAPManager* store = IAPManager::instance.Get();
    if (!store || !store->Buy(data->sid)) return;
    SceneMgr::OpenWaiting(30, 1, nullptr);
    AnalyticsEvents::PigBankBuy(Global::nMaxLevel(), Global::bFirstDay());
}

void PigBankDialog::ClickClose() {
    if (bClosing_) return;
    bClosing_ = true;
    Close(nullptr);
}
