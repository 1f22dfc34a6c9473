#include "wordplay/MenuControl.h"

#include "engine/tween/Tweens.h"
#include "foundation/TweenMgr.h"
#include "wordplay/BonusWordsControl.h"

namespace {

constexpr float kSlide = 0.5f;

engine::Node* StorageNode(const engine::Handle<BonusWordsControl>& storage) {
    BonusWordsControl* s = storage.Get();
    return s ? s->GetNode() : nullptr;
}

void SlideIn(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) TweenMgr::MoveByOff(n, origin, off, kSlide);
}

void SlideOut(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) TweenMgr::MoveToOff(n, origin, off, kSlide);
}

void PutAway(engine::Node* n, engine::Vec3 origin, engine::Vec3 off) {
    if (n) n->SetLocalPosition(origin + off);
}

}  // namespace

void MenuControl::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfMoney);
    map.Remap(tfBtnMenu);
    map.Remap(tfLevelInfo);
    map.Remap(pWordStorageCtrl);
    map.Remap(tfPropBtnLayer);
    map.Remap(imgColliderBG);
}

void MenuControl::Awake() {
    if (engine::Node* n = tfMoney.Get()) vBtnMoneyOrigin = n->LocalPosition();
    if (engine::Node* n = tfBtnMenu.Get()) vBtnMenuOrigin = n->LocalPosition();
    if (engine::Node* n = tfLevelInfo.Get()) vLevelInfoOrigin = n->LocalPosition();
    if (engine::Node* n = StorageNode(pWordStorageCtrl)) vBtnStorageOrigin = n->LocalPosition();
    if (engine::Node* n = tfPropBtnLayer.Get()) vPropBtnLayerOrigin = n->LocalPosition();
    if (engine::Image* bg = imgColliderBG.Get()) fImgColliderBGAlpha = bg->color.a;
}

void MenuControl::Init() {
    MenuBtnShow();
    if (BonusWordsControl* storage = pWordStorageCtrl.Get()) storage->Init();
    nHintBallCondition = 0;
}

void MenuControl::MenuBtnShow() {
    // The three that stay at a win slide in only when they are away.
    if (engine::Node* n = tfMoney.Get(); n && n->LocalPosition() != vBtnMoneyOrigin)
        SlideIn(n, vBtnMoneyOrigin, kMoneyOff);
    if (engine::Node* n = tfBtnMenu.Get(); n && n->LocalPosition() != vBtnMenuOrigin)
        SlideIn(n, vBtnMenuOrigin, kMenuOff);
    if (engine::Node* n = tfLevelInfo.Get(); n && n->LocalPosition() != vLevelInfoOrigin)
        SlideIn(n, vLevelInfoOrigin, kLevelInfoOff);
    SlideIn(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
    SlideIn(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
    if (engine::Image* bg = imgColliderBG.Get()) {
        bg->color.a = 0;
        TweenMgr::FadeGraphic(bg, fImgColliderBGAlpha, 1);
    }
}

void MenuControl::MenuBtnHide(bool b_money, bool b_ani) {
    if (b_ani) {
        if (b_money) SlideOut(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
        SlideOut(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
        SlideOut(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
        if (engine::Image* bg = imgColliderBG.Get()) TweenMgr::FadeGraphic(bg, 0, 0.6f);
        return;
    }
    if (b_money) PutAway(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
    PutAway(tfBtnMenu.Get(), vBtnMenuOrigin, kMenuOff);
    PutAway(tfLevelInfo.Get(), vLevelInfoOrigin, kLevelInfoOff);
    PutAway(StorageNode(pWordStorageCtrl), vBtnStorageOrigin, kStorageOff);
    PutAway(tfPropBtnLayer.Get(), vPropBtnLayerOrigin, kPropLayerOff);
    if (engine::Image* bg = imgColliderBG.Get()) bg->color.a = 0;
}

void MenuControl::HideBtnMoney() {
    SlideOut(tfMoney.Get(), vBtnMoneyOrigin, kMoneyOff);
}
