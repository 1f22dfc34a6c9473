/*
 * Fills the store's prepared rows from the catalogue and opens the dialog, then on closing undoes
 * what opening did to the banner. The rows are fixed in number: surplus products are not shown and
 * surplus rows are hidden.
 */
#include "economy/StoreDialog.h"

#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/SDKADV.h"
#include "startup/Global.h"

void StoreDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    for (auto& item : items) map.Remap(item);
}

bool StoreDialog::InLevelScene() {
    return SceneMgr::sCurSceneName() == "GameScene(Clone)" ||
           SceneMgr::sCurSceneName() == "ChallengeScene(Clone)";
}

void StoreDialog::Show(bool is_store_open) {
    if (InLevelScene() && SDKADV::I().IsBannerShown()) {
        SDKADV::I().HideBanner();
        bHidBanner_ = true;
    }
    AnalyticsEvents::ShopingOpen(
        is_store_open ? AnalyticsEvents::StoreOpenType::Icon : AnalyticsEvents::StoreOpenType::NoGold,
        Global::bFirstDay());
    // Counts filled rows apart from catalogue entries, so a skipped product type leaves no gap.
    size_t row = 0;
    for (const StoreData& entry : Global::ayStoreData()) {
        if (entry.type != ProductType::Ordinary && entry.type != ProductType::None) continue;
        if (row >= items.size()) break;
        if (StoreItem* item = items[row].Get()) item->Init(entry);
        ++row;
    }
    // Rows the catalogue does not fill stay out of sight.
    for (size_t i = row; i < items.size(); ++i)
        if (StoreItem* item = items[i].Get()) item->GetNode()->SetActive(false);
    Open(nullptr);
}

void StoreDialog::ClickClose(MButton*) {
    // The scene is looked up again, because the banner returns only if a level or challenge is
    // still current.
    if (bHidBanner_ && InLevelScene()) SDKADV::I().ShowBanner();
    bHidBanner_ = false;
    _close();
    if (func_callback_close) func_callback_close();
}

void StoreDialog::_close() {
    Close(nullptr);
}
