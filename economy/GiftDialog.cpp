/*
 * Presents the gift pack and sells it. Show copies the catalogue's gift, fills in price and
 * amounts, starts the countdown and opens the dialog. Buy only starts a purchase; its completion
 * arrives as an event handled between OnCreate and OnDestroy. The close button and that event
 * share bClosing_, so whichever comes first closes the dialog, and only the button runs closeBack.
 */
#include "economy/GiftDialog.h"

#include "economy/GiftItem.h"
#include "economy/GiftsMgr.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/EnumExtend.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/IAPManager.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {
constexpr const char* kBuyEvent = "GiftBuyCallBack";
}

void GiftDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    for (auto& item : items) map.Remap(item);
    map.Remap(buyBtn);
    map.Remap(priceTex);
    map.Remap(countdownTex);
}

void GiftDialog::OnCreate() {
    DialogBase::OnCreate();
    // The goods stay hidden until Show has given them their amounts.
    for (auto& item : items)
        if (item) item->GetNode()->SetActive(false);
    DispatcherMgr::On(kBuyEvent, this, &GiftDialog::_success);
}

void GiftDialog::OnDestroy() {
    countdownTw_.Kill();
    DispatcherMgr::Off(kBuyEvent, this, &GiftDialog::_success);
}

void GiftDialog::Show(bool isEnter) {
    // Copied, so the dialog keeps its own record; without a gift product, data stays as it was.
    if (const StoreData* gift = Global::pGift().Get()) data = *gift;
    // Without a price from the store there is nothing the player could be asked to pay.
    if (data.sPrice.empty()) {
        if (engine::Node* buy = buyBtn.Get()) buy->SetActive(false);
    } else if (engine::Text* price = priceTex.Get()) {
        price->SetText(data.sPrice);
    }
    for (auto& item : items)
        if (GiftItem* good = item.Get()) {
            // Amounts are keyed by the prop's enum name; a good the product doesn't list shows x0.
            const int* amount = data.item.Find(std::string(EnumExtend::Name(good->pId)));
            good->Init(amount ? *amount : 0);
        }
    Countdown();
    for (auto& item : items) {
        GiftItem* good = item.Get();
        if (!good) continue;
        engine::Node* node = good->GetNode();
        node->SetActive(true);
        if (isEnter) continue;
        // The resting place is read before the node is moved, as it is the tween's target. When
        // the offer pops up by itself, each good starts at x 0, y -156 and slides home in 0.2
        // seconds; with isEnter it simply appears in place.
        const engine::Vec3 home = node->LocalPosition();
        node->SetLocalPosition({0, kRiseFromY, home.z});
        engine::Tweens::LocalMove(node, home, 0.2f);
    }
    Open(nullptr);
}

void GiftDialog::Countdown() {
    // Ends an earlier run first, or two countdowns would write to the same label.
    countdownTw_.Kill();
    const int seconds = Global::pGift().GetTime();
    engine::Handle<engine::Text> label = countdownTex;
    if (engine::Text* text = label.Get()) text->SetText(GiftsMgr::CountdownText(seconds));
    if (seconds <= 0) return;
    // The duration equals the number of seconds and the ease is linear, so 90 falls to 0 in 90
    // seconds, one per second; another ease would make the clock run unevenly.
    countdownTw_ = engine::Tweens::VirtualInt(seconds, 0, static_cast<float>(seconds),
                                              [label](int v) {
                                                  if (engine::Text* t = label.Get())
                                                      t->SetText(GiftsMgr::CountdownText(v));
                                              })
                       .SetEase(engine::Ease::Linear)
                       .SetTarget(GetNode());
}

void GiftDialog::Buy(MButton*) {
    if (bClosing_ || data.sid.empty()) return;
    AnalyticsEvents::ShopingCommodityClick(data.sid, Global::bFirstDay());
    IAPManager* store = IAPManager::instance.Get();
    // A refused request ends here, with the click reported but no purchase event and no waiting
    // screen.
    if (!store || !store->Buy(data.sid)) return;
    SceneMgr::OpenWaiting(30, 1, nullptr);
    AnalyticsEvents::ShopingCommodityBuy(data.sid, Global::bFirstDay());
}

void GiftDialog::CloseBtn(MButton*) {
    if (bClosing_) return;
    bClosing_ = true;
    // The completion gets its own copy, so it needs nothing from the dialog when it runs.
    auto callback = closeBack;
    Close([callback] {
        if (callback) callback();
    });
}

void GiftDialog::_success() {
    if (bClosing_) return;
    bClosing_ = true;
    Close(nullptr);
}
