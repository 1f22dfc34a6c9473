/*
 * Takes one spin from the button press to the paid prize and the closing of the dialog. Show has
 * to come first: it fills `cfgs`, which the draw indexes, and `isMap`, which decides how the spin
 * is recorded. A click leads to _luckDraw, the wheel's callback to OnStop, and the flight of the
 * icons to ClickClose. `drawn_` and `bClosing_` are the shared guards: once a sector is drawn or
 * closing has begun, further clicks do nothing.
 */
#include "economy/TurntableDialog.h"

#include <algorithm>

#include "economy/Turntable.h"
#include "economy/TurntableItem.h"
#include "economy/TurntableMng.h"
#include "economy/inventory/PropMng.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/AudioMgr.h"
#include "foundation/EnumExtend.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "services/AnalyticsEvents.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

// The base class comes first, then the handles this class adds; a new handle field needs its own
// line here. `spGold` is a shared sprite and is not remapped.
void TurntableDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(eff);
    map.Remap(closeBtn);
    map.Remap(adBtn);
    map.Remap(ordinaryBtn);
    map.Remap(adValue);
    map.Remap(descTex);
    map.Remap(turntable);
    for (auto& item : items) map.Remap(item);
}

void TurntableDialog::OnCreate() {
    DialogBase::OnCreate();
    if (engine::ParticleSystem* effect = eff.Get()) effect->Stop();
    // The listeners hold a handle instead of `this`, so a click that arrives after the dialog is
    // gone does nothing.
    engine::Handle<TurntableDialog> self(this);
    if (MButton* ad = adBtn.Get())
        ad->onClick.AddListener([self](MButton* b) {
            if (self) self->ClickAd(b);
        });
    if (MButton* ordinary = ordinaryBtn.Get())
        ordinary->onClick.AddListener([self](MButton* b) {
            if (self) self->ClickOrdinary(b);
        });
}

void TurntableDialog::Show(bool fromMap) {
    isMap = fromMap;
    if (MButton* ordinary = ordinaryBtn.Get()) ordinary->GetNode()->SetActive(isMap);
    if (MButton* ad = adBtn.Get()) ad->GetNode()->SetActive(!isMap);
    cfgs = Global::pTurntable().cfgs();
    // Stops at the shorter of the two lists, so a table longer than the template's labels is
    // harmless here.
    for (size_t i = 0; i < cfgs.size() && i < items.size(); ++i)
        if (TurntableItem* item = items[i].Get()) item->Init(cfgs[i]);
    Open(nullptr);
}

void TurntableDialog::ClickOrdinary(MButton* btn) {
    // `drawn_` is not reset after the wheel stops, so this dialog gives one spin at most.
    if (bClosing_ || drawn_ >= 0) return;
    AnalyticsEvents::LuckyWheelClick(AnalyticsEvents::LuckyType::Free);
    if (btn) btn->SetInteractable(false);
    _luckDraw(false);
    if (btn) btn->GetNode()->SetActive(false);
}

void TurntableDialog::ClickAd(MButton* btn) {
    if (bClosing_ || drawn_ >= 0) return;
    AnalyticsEvents::LuckyWheelClick(AnalyticsEvents::LuckyType::Ads);
    if (btn) btn->SetInteractable(false);
    // The video's result comes back later, when the button or the dialog may be gone, so both are
    // held by handle.
    engine::Handle<MButton> pressed(btn);
    engine::Handle<TurntableDialog> self(this);
    Global::ShowRewardedVideo(
        [self, pressed](const std::string& result) {
            // Runs before the result is looked at, so a video that was not watched to the end
            // leaves a button that can be pressed again.
            if (MButton* b = pressed.Get()) b->SetInteractable(true);
            TurntableDialog* dialog = self.Get();
            // Anything but a watched video leaves the dialog as it was.
            if (!dialog || dialog->bClosing_ || dialog->drawn_ >= 0 || result != "succ") return;
            // `isAds` reaches analytics alone; which spin gets recorded follows from `isMap`.
            dialog->_luckDraw(true);
            if (MButton* b = pressed.Get()) b->GetNode()->SetActive(false);
        },
        SDKADV::REWARD_PLACE::AdTurntable);
}

void TurntableDialog::_luckDraw(bool isAds) {
    const int index = Global::pTurntable().DrawIndex();
    Turntable* wheel = turntable.Get();
    if (index < 0 || !wheel) return;
    // Set before the wheel starts: it blocks further clicks, and OnStop pays by it.
    drawn_ = index;
    // From here the dialog closes by itself once the prize has landed.
    if (engine::Node* close = closeBtn.Get()) close->SetActive(false);
    engine::Handle<TurntableDialog> self(this);
    // The wheel is given the sector's id, from which the stop angle is computed, while `drawn_`
    // keeps its index for the labels and the payment.
    wheel->StartRotate(cfgs[index].id, [self, isAds] {
        if (TurntableDialog* dialog = self.Get()) dialog->OnStop(isAds);
    });
}

void TurntableDialog::OnStop(bool isAds) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("turntable");
    // The spin and its prize are saved together here, when the wheel has stopped.
    const auto payout = Global::pTurntable().PaySpin(isMap, drawn_);
    if (engine::ParticleSystem* effect = eff.Get()) effect->Play();
    // There may be fewer labels than sectors; a missing one costs the punch effect, and the icons
    // then start from the dialog's own position.
    TurntableItem* item = drawn_ < static_cast<int>(items.size()) ? items[drawn_].Get() : nullptr;
    if (item) engine::Tweens::PunchScale(item->GetNode(), {-0.2f, -0.2f, 0}, 0.4f, 12, 0.5f);
    // Nothing was paid, so no icons fly and no reward is reported.
    if (!payout) {
        ClickClose(nullptr);
        return;
    }
    const engine::Vec3 from = item ? item->GetNode()->WorldPosition() : GetNode()->WorldPosition();
    _aniFlyer(from, payout->id, payout->amount, payout->before);
    AnalyticsEvents::LuckyWheelReward(
        isAds ? AnalyticsEvents::LuckyType::Ads : AnalyticsEvents::LuckyType::Free,
        EnumExtend::Name(payout->id), payout->amount);
}

void TurntableDialog::_aniFlyer(engine::Vec3 pos, PropID propID, int count, int shown) {
    engine::Node* top = TweenMgr::TopRoot();
    engine::Node* target = GetNode()->Find("ImageGold/Image");
    auto picture =
        propID == PropID::Money
            ? spGold
            : LoadMgr::LoadAtlasSprite("UI/GameUI", "prop" + std::to_string(static_cast<int>(propID)));
    if (!top || !target || !picture || count <= 0) {
        // Nowhere to fly: the counters show the saved amount at once.
        Global::pProp().ModifyShowByID(propID);
        ClickClose(nullptr);
        return;
    }
    // The icons are placed under `top`, so both world positions are converted to its local space.
    const engine::Vec2 start = top->InverseTransformPoint(pos.XY());
    const engine::Vec2 end = top->InverseTransformPoint(target->WorldPosition().XY());
    const engine::Vec3 p1{start.x, start.y, 0};
    const engine::Vec3 p3{end.x, end.y, 0};
    // The bend point lies halfway across at the target's height: from (0, 0) to (200, 400) it is
    // (100, 400).
    const engine::Vec3 p2{p1.x + (p3.x - p1.x) * 0.5f, p3.y, 0};

    // Gold flies as one icon per ten pieces, between 1 and 10 icons; other goods get one icon
    // each. 255 gold gives 10 icons of 25, with 5 left over; 5 gold gives one icon of 5. `count`
    // is above zero here, so `num` is at least 1 and the division below is valid.
    const int num = propID == PropID::Money ? std::clamp(count / 10, 1, 10) : count;
    const int one = count / num;
    engine::Node* cell = top->AddChild("TurntableFlyer");
    auto* image = cell->AddComponent<engine::Image>();
    image->sprite = picture;
    image->raycastTarget = false;
    cell->SetSize({static_cast<float>(picture->width), static_cast<float>(picture->height)});
    cell->SetLocalScale({0.6f, 0.6f, 1});
    cell->SetActive(false);

    struct Landing {
        int shown;
        int landed = 0;
    };
    // Lives on the heap because the landings happen after this function has returned, and they
    // share one running count. With 300 gold before a prize of 255, the landings show 325, 350 and
    // so on up to 550, and the final refresh shows 555.
    auto landing = std::make_shared<Landing>(Landing{shown});
    engine::Handle<TurntableDialog> self(this);
    TweenMgr::BezierFlyerH(cell, p1, p2, p3, num, {-100, 100}, 1.0f, [landing, num, one, propID, self] {
        PropMng::ModifyShowByID(propID, &landing->shown, one);
        if (++landing->landed != num) return;
        // The last icon shows the true amount, remainder of the split included.
        Global::pProp().ModifyShowByID(propID);
        // The counters are refreshed even when the dialog no longer exists; closing needs it
        // alive.
        if (TurntableDialog* dialog = self.Get()) dialog->ClickClose(nullptr);
    });
    engine::Node::Destroy(cell);
}

void TurntableDialog::ClickClose(MButton*) {
    if (bClosing_) return;
    // Set before anything else, so a second call cannot close the dialog or run `closeCallback`
    // twice.
    bClosing_ = true;
    if (engine::ParticleSystem* effect = eff.Get()) effect->Stop();
    // Copied to a local, so the closing lambda does not depend on the dialog's members.
    auto callback = closeCallback;
    Close([callback] {
        if (callback) callback();
    });
}
