/*
 * Shows one catalogue entry as a store row and acts on its buy button. Init keeps its own copy of
 * the entry, and Buy later reads the product id and kind from that copy.
 */
#include "economy/StoreItem.h"

#include <string>

#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/IAPManager.h"
#include "startup/Global.h"

void StoreItem::RemapRefs(const engine::RefMap& map) {
    map.Remap(nameTx);
    map.Remap(buyBtn);
    map.Remap(priceTex);
    for (PropInfo& info : pInfos) {
        map.Remap(info.icon);
        map.Remap(info.numTex);
    }
}

void StoreItem::Init(const StoreData& entry) {
    data = entry;
    if (engine::Text* name = nameTx.Get()) name->SetText(data.name);
    // Kind 0 is the free row: only its name is set, and its button and amounts stay as laid out.
    if (data.kind == 0) return;
    if (engine::Node* button = buyBtn.Get()) button->SetActive(!data.sPrice.empty());
    if (!data.sPrice.empty())
        if (engine::Text* price = priceTex.Get()) price->SetText(data.sPrice);
    size_t i = 0;
    // Amounts go to the slots by position, not by matching the good, and goods beyond the last
    // slot are not shown.
    for (const auto& [good, amount] : data.item) {
        if (i >= pInfos.size()) break;
        if (engine::Text* num = pInfos[i].numTex.Get()) num->SetText("+" + std::to_string(amount));
        ++i;
    }
}

void StoreItem::Buy(MButton*) {
    if (data.kind != 0) {
        AnalyticsEvents::ShopingCommodityClick(data.sid, Global::bFirstDay());
        IAPManager* iap = IAPManager::instance.Get();
        if (!iap || !iap->Buy(data.sid)) return;
        // Reached only when the purchase was accepted, so a refused one leaves no overlay up.
        SceneMgr::OpenWaiting(30, 1, nullptr);
        AnalyticsEvents::ShopingCommodityBuy(data.sid, Global::bFirstDay());
        return;
    }
    if (Global::ayStoreData().empty()) return;
    const int* gold = Global::ayStoreData().front().item.Find("Money");
    if (gold) Global::pProp().ModifyMoney(*gold, true);
}
