/*
 * Runs two tweens side by side, one fading the mask and one scaling the panel. ShowMask and
 * HideMask do nothing until SetMaskLayer has stored a picture, so a dialog without a mask still
 * opens and closes.
 */
#include "foundation/DialogBase.h"

#include "engine/tween/Tweens.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"

void DialogBase::RemapRefs(const engine::RefMap& map) {
    map.Remap(imgMask);
    map.Remap(tfRoot);
    map.Remap(tfKeyDefault);
    map.Remap(tfKeyCancel);
}

void DialogBase::CreateMaskLayer() {
    auto* image = GetNode()->GetComponent<engine::Image>();
    if (!image) {
        image = GetNode()->AddComponent<engine::Image>();
        image->color = {0, 0, 0, 1};
    }
    // Replaces the alpha of either picture: the black one added above goes from 1 to 0.6 by
    // default.
    SetMaskLayer(image);
}

void DialogBase::SetMaskLayer(engine::Image* image) {
    if (engine::Node* root = tfRoot.Get()) vecOrign = root->LocalPosition();
    imgMask = image;
    if (image) image->color.a = fMaskAlpha;
}

void DialogBase::ShowMask() {
    engine::Image* mask = imgMask.Get();
    if (!mask) return;
    // SetMaskLayer left the alpha at its target, so without this reset there would be nothing to
    // fade.
    mask->color.a = 0;
    TweenMgr::FadeGraphic(mask, fMaskAlpha, 0.3f);
}

void DialogBase::HideMask() {
    if (engine::Image* mask = imgMask.Get()) TweenMgr::FadeGraphic(mask, 0, 0.3f);
}

void DialogBase::Open(std::function<void()> callback) {
    ShowMask();
    auto sequence = TweenMgr::ScaleMinToMax(tfRoot.Get(), 0, SceneMgr::scale().min, 0.3f);
    if (callback) sequence.OnComplete([callback = std::move(callback)] { callback(); });
}

void DialogBase::Close(std::function<void()> callback) {
    HideMask();
    // The callback may destroy the dialog itself, hence a handle instead of a raw pointer.
    engine::Handle<engine::Node> self(GetNode());
    auto sequence = TweenMgr::ScaleMaxToMin(tfRoot.Get(), SceneMgr::scale().min, 0, 0.3f);
    sequence.OnComplete([self, callback = std::move(callback)] {
        if (callback) callback();
        if (engine::Node* node = self.Get()) engine::Node::Destroy(node);
    });
}
