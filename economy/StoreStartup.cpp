#include "economy/StoreStartup.h"

#include "economy/RewardDialog.h"
#include "foundation/EnumExtend.h"

#include "economy/PurchaseLedger.h"
#include "engine/core/Log.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/IAPManager.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"

namespace {

StoreData* CatalogueEntry(const std::string& sid) {
    for (StoreData& entry : Global::ayStoreData())
        if (entry.sid == sid) return &entry;
    return nullptr;
}

}  // namespace

void StoreStartup::Start() {
    // Without content there is nothing to sell (start-up has already reported why).
    if (InitBaseData::LoadError()) return;
    IAPManager* iap = IAPManager::instance.Get();
    if (!iap) {
        engine::Log::Warning("StoreStartup: no purchase manager on the first screen; nothing can be bought");
        return;
    }
    if (iap->products.empty()) {
        // Every product sold for money; all of them can be bought again.
        for (const StoreData& entry : Global::ayStoreData())
            if (entry.kind != 0) iap->products.push_back({entry.sid, ProductKind::Consumable});
    }
    iap->buyCall = &StoreStartup::StoreBuyCallBack;
    iap->initCall = &StoreStartup::StoreInitCallBack;
    iap->Init();
}

void StoreStartup::StoreInitCallBack(bool b_success, const std::vector<StoreProduct>& products,
                                     const std::string&) {
    if (!b_success) return;
    for (const StoreProduct& product : products)
        if (StoreData* entry = CatalogueEntry(product.productId))
            entry->sPrice = product.localizedPriceString;
}

void StoreStartup::StoreBuyCallBack(bool b_success, const StoreProduct& product, const std::string&) {
    SceneMgr::CloseWaiting();
    if (!b_success) return;
    if (NextHold().hold == Hold::BeforeGrant) {
        NextHold().hold = Hold::None;
        engine::Log::Info("StoreStartup: purchase " + product.transactionID + " held before its grant");
        return;
    }
    const StoreData* entry = CatalogueEntry(product.productId);
    if (!entry) {
        // Left open at the shop: a version of the game that sells it can still pay it out.
        engine::Log::Error("StoreStartup: purchase " + product.transactionID + " of \"" + product.productId +
                           "\", which the catalogue does not know; nothing is granted");
        return;
    }
    std::vector<PurchaseLedger::Change> changes;
    const PurchaseLedger::Result result = PurchaseLedger::Grant(*entry, product.transactionID, &changes);
    if (result == PurchaseLedger::Result::Failed) return;
    IAPManager* iap = IAPManager::instance.Get();
    if (result == PurchaseLedger::Result::AlreadyGranted) {
        // Paid out before a crash that came ahead of the confirmation: only the shop is told now.
        engine::Log::Info("StoreStartup: purchase " + product.transactionID + " was already granted");
        if (iap) iap->ConfirmPendingPurchase(product);
        return;
    }
    if (NextHold().hold == Hold::BeforeConfirm) {
        NextHold().hold = Hold::None;
        engine::Log::Info("StoreStartup: purchase " + product.transactionID +
                          " held before its confirmation");
    } else if (iap) {
        iap->ConfirmPendingPurchase(product);
    }

    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("store_buy_success");
    if (entry->sid == "novice_bundle") {
        DispatcherMgr::Emit("GiftBuyCallBack");
    } else if (entry->sid == "gold_pig") {
        DispatcherMgr::Emit("BuySuccessCallBack");
        AnalyticsEvents::PigBankReward(Global::nMaxLevel(), Global::bFirstDay());
    } else {
        AnalyticsEvents::ShopingCommodityReward(entry->sid, product.transactionID, Global::bFirstDay());
    }
    // The goods are saved already; the counters now count up to them, and the reward dialog
    // shows what was granted (for the piggy bank, what it held).
    StoreData granted = *entry;
    granted.item.clear();
    for (const PurchaseLedger::Change& change : changes) {
        PropMng::ModifyShowByID(change.id, change.before, change.amount);
        granted.item.Set(std::string(EnumExtend::Name(change.id)), change.amount);
    }
    if (RewardDialog* dialog = Global::CreateRewardDialog()) dialog->ShowPurchased(granted);
}

void StoreStartup::Install(engine::Context& context) {
    context.Install<PendingHold>();
}
