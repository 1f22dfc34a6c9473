/*
 * Shows goods as cells in a row, plain or rising from a chest, and grants them either while
 * opening or when the player claims. Each Show operation opens the dialog, picks a layer and adds
 * cells; those granted on claim also leave a function in _get_reward. ClickReceive calls it with 1
 * and ClickDouble, after a watched video, with 2; both then report through func_callback_sure and
 * end in ClickClose. bClosing_ is shared by all three click methods and stops anything further
 * once closing has begun. Callers may replace _get_reward and set the callbacks, but only after
 * the Show call, which may assign _get_reward itself.
 */
#include "economy/RewardDialog.h"

#include <string>

#include "economy/inventory/PropID.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/EnumExtend.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

constexpr float kCellSpacing = 30;

// An unknown name gives an empty result and a warning; the callers still show a cell but grant
// nothing for it.
std::optional<PropID> Good(const std::string& key) {
    auto id = EnumExtend::type<PropID>(key);
    if (!id) engine::Log::Warning("RewardDialog: no good named \"" + key + "\"");
    return id;
}

void SetShown(MButton* button, bool shown) {
    if (button) button->GetNode()->SetActive(shown);
}

}  // namespace

void RewardDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(tfGold);
    map.Remap(tfLayerGift);
    map.Remap(tfLayerSingle);
    map.Remap(tfLayout);
    map.Remap(tfCell);
    map.Remap(btnReceive);
    map.Remap(btnDouble);
    map.Remap(btnReceiveUnderline);
}

void RewardDialog::_open() {
    ShowMask();
    TweenMgr::ScaleMinToMax(tfRoot.Get(), 0, 1, 0.3f);
    // Every opening starts with the plain claim button, so operations that offer doubling must
    // call ShowDoubleButtons(true) after this.
    ShowDoubleButtons(false);
}

void RewardDialog::ShowDoubleButtons(bool doubled) {
    SetShown(btnReceive.Get(), !doubled);
    SetShown(btnDouble.Get(), doubled);
    SetShown(btnReceiveUnderline.Get(), doubled);
    // Enter claims the plain reward; the doubled one needs an advert the player chooses.
    MButton* claim = doubled ? btnReceiveUnderline.Get() : btnReceive.Get();
    if (claim)
        tfKeyDefault = claim->GetNode();
    else
        tfKeyDefault.Reset();
}

void RewardDialog::_ShowLayerSingle(bool showLight) {
    engine::Node* layer = tfLayerSingle.Get();
    if (!layer) return;
    layer->SetActive(true);
    if (engine::Node* row = tfLayout.Get()) {
        row->SetParent(layer, false);
        row->SetLocalPosition({0, 50, 0});
        row->SetActive(true);
    }
    if (!showLight) return;
    if (engine::Node* light = layer->Find("Image")) {
        light->SetActive(true);
        light->SetLocalRotation(0);
        // One full turn every 5 seconds, repeated without end. A turn of -360 degrees ends where
        // it began, so the repeat does not show.
        engine::Tweens::Rotate(light, -360, 5).SetEase(engine::Ease::Linear).SetLoops(-1);
    }
}

void RewardDialog::_ShowLayerGift(int kind) {
    engine::Node* layer = tfLayerGift.Get();
    if (!layer) return;
    layer->SetActive(true);
    engine::Node* chest = LoadMgr::LoadNode("Skeletons/ChestCommon");
    if (!chest) return;
    chest->SetParent(layer, false);
    // The goods rise out of the chest, drawn over it.
    chest->SetAsFirstSibling();
    auto* skeleton = chest->GetComponent<engine::SkeletonAnimation>();
    if (!skeleton) return;
    // Kind 0 is the chest used by ShowChest; 1 to 5 pick a store skin, so 3 gives "store_3". Other
    // kinds keep the skin the skeleton was loaded with.
    if (kind == 0)
        skeleton->SetSkin("settlement");
    else if (kind >= 1 && kind <= 5)
        skeleton->SetSkin("store_" + std::to_string(kind));
    skeleton->SetAnimation(0, "close_stand", true);
    engine::Handle<engine::SkeletonAnimation> anim(skeleton);
    engine::Handle<engine::Node> row = tfLayout;
    // At 0.4 seconds the lid opens and the row appears, and at 1.1 seconds the chest goes over to
    // its opened pose. The dialog may be gone by then, hence the handles.
    engine::Tweens::NewSequence()
        .AppendInterval(0.4f)
        .AppendCallback([anim, row] {
            if (engine::SkeletonAnimation* a = anim.Get()) a->SetAnimation(0, "open", false);
            if (engine::Node* r = row.Get()) r->SetActive(true);
        })
        .AppendInterval(0.7f)
        .AppendCallback([anim] {
            if (engine::SkeletonAnimation* a = anim.Get()) a->SetAnimation(0, "open_stand", false);
        })
        .SetTarget(skeleton);
}

// Copies the hidden template cell into the row and switches the copy on; the template itself stays
// hidden. Null when either is not set.
engine::Node* RewardDialog::AddCell() {
    engine::Node* cell = tfCell.Get();
    engine::Node* row = tfLayout.Get();
    if (!cell || !row) return nullptr;
    engine::Node* copy = engine::Node::Instantiate(*cell, row, false);
    copy->SetActive(true);
    return copy;
}

// Adds up the scaled widths of the visible cells and the gaps between them, then places each
// centre from the left edge. Two cells of 100 give 200 + 30 = 230, so the row starts at -115 and
// the centres land at -65 and 65. Hidden and destroyed children take no space.
void RewardDialog::ArrangeCells() {
    engine::Node* row = tfLayout.Get();
    if (!row) return;
    float width = 0;
    int count = 0;
    for (auto& child : row->Children())
        if (!child->IsDestroyed() && child->ActiveSelf()) {
            width += child->Size().x * child->LocalScale().x;
            ++count;
        }
    width += kCellSpacing * static_cast<float>(count > 0 ? count - 1 : 0);
    float x = -width / 2;
    for (auto& child : row->Children())
        if (!child->IsDestroyed() && child->ActiveSelf()) {
            float w = child->Size().x * child->LocalScale().x;
            child->SetLocalPosition({x + w / 2, child->LocalPosition().y, 0});
            x += w + kCellSpacing;
        }
}

void RewardDialog::_AddItemOne(const std::string& key, int value, bool b_write) {
    auto id = Good(key);
    engine::Node* cell = AddCell();
    if (!cell) return;
    if (engine::Node* icon = cell->Find("Image"))
        if (auto* image = icon->GetComponent<engine::Image>()) {
            // A good that was not recognised falls back to the Money picture, though nothing is
            // granted for it.
            image->SetSprite(LoadMgr::LoadAtlasSprite(
                "UI/GameUI", "prop" + std::to_string(static_cast<int>(id.value_or(PropID::Money))) + "_0"));
            image->SetNativeSize();
        }
    if (engine::Node* label = cell->Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText("+" + std::to_string(value));
    // The row is centred again after every added cell, since each one changes the total width.
    ArrangeCells();
    if (b_write && id) Global::pProp().ModifyByID(*id, value, true);
}

void RewardDialog::Show(const StoreData& data) {
    _open();
    // Ordinary products of a kind below 100 come in a chest, all others in the plain layer.
    if (data.type == ProductType::Ordinary && data.kind < 100)
        _ShowLayerGift(data.kind);
    else
        _ShowLayerSingle(false);
    // Granted here, with _get_reward left empty, so the later claim only reports and closes.
    for (const auto& [name, amount] : data.item) _AddItemOne(name, amount, true);
}

void RewardDialog::ShowPurchased(const StoreData& data) {
    _open();
    if (data.type == ProductType::Ordinary && data.kind < 100)
        _ShowLayerGift(data.kind);
    else
        _ShowLayerSingle(false);
    // False keeps the balances untouched; granting here would pay the purchase a second time.
    for (const auto& [name, amount] : data.item) _AddItemOne(name, amount, false);
}

void RewardDialog::Show(const std::string& key, int value, SDKADV::REWARD_PLACE _type) {
    _open();
    _ShowLayerSingle(false);
    _AddItemOne(key, value, false);
    auto id = Good(key);
    // The grant waits for the claim. With a value of 50, a plain claim adds 50 and a doubled one
    // 100.
    _get_reward = [id, value](int multiple) {
        if (id) Global::pProp().ModifyByID(*id, value * multiple, true);
    };
    // Kept for ClickDouble, which passes it on when it asks for the video.
    ADType = _type;
    if (_type != SDKADV::REWARD_PLACE::None) ShowDoubleButtons(true);
}

void RewardDialog::ShowChest(const std::string& key, int value) {
    _open();
    _ShowLayerGift(0);
    _AddItemOne(key, value, false);
    // Looked up now and captured by value, so the claim needs neither the name nor the dialog's
    // members.
    auto id = Good(key);
    _get_reward = [id, value](int multiple) {
        if (id) Global::pProp().ModifyByID(*id, value * multiple, true);
    };
    ShowDoubleButtons(true);
    ADType = SDKADV::REWARD_PLACE::AdChest;
}

void RewardDialog::ShowTheme(int idx, bool changeTheme) {
    _ShowLayerSingle(true);
    if (engine::Node* cell = AddCell()) {
        if (engine::Node* frame = cell->Find("Image")) {
            if (auto* image = frame->GetComponent<engine::Image>()) {
                image->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", "pacture"));
                image->SetNativeSize();
            }
            frame->SetLocalScale({2.5f, 2.5f, 1});
            if (engine::Node* icon = frame->Find("ThemeIcon")) {
                icon->SetActive(true);
                if (auto* picture = icon->GetComponent<engine::Image>())
                    picture->SetSprite(LoadMgr::LoadSprite("UI/ThemeIcon/bg-" + std::to_string(idx)));
            }
        }
        if (engine::Node* label = cell->Find("Text")) label->SetActive(false);
        ArrangeCells();
    }
    Global::pProp().UnlockTheme(idx);
    // Theme numbers start at 1 and the index at 0, so theme 3 sets index 2.
    if (changeTheme) Global::pProp().SetThemeIndex(idx - 1);
    _open();
}

void RewardDialog::ClickReceive(MButton*) {
    // Checked before granting: ClickClose has the same test, but it would come too late to stop a
    // second grant.
    if (bClosing_) return;
    if (_get_reward) _get_reward(1);
    if (func_callback_sure) func_callback_sure(false);
    ClickClose(nullptr);
}

void RewardDialog::ClickDouble(MButton* button) {
    if (bClosing_) return;
    engine::Handle<MButton> pressed(button);
    // Blocks a second video request while this one is pending; the result handler unlocks the
    // button again, whatever the outcome.
    if (button) button->SetInteractable(false);
    engine::Handle<RewardDialog> self(this);
    Global::ShowRewardedVideo(
        [self, pressed](const std::string& result) {
            if (MButton* b = pressed.Get()) b->SetInteractable(true);
            // The plain claim stays usable while the video is pending, so the dialog may already
            // be closing or gone when the result arrives.
            RewardDialog* dialog = self.Get();
            // Anything but a watched video leaves the dialog open for a plain claim.
            if (!dialog || dialog->bClosing_ || result != "succ") return;
            if (dialog->_get_reward) dialog->_get_reward(2);
            if (dialog->func_callback_sure) dialog->func_callback_sure(true);
            dialog->ClickClose(nullptr);
        },
        ADType);
}

void RewardDialog::ClickClose(MButton*) {
    // Every claim ends here, so a second press during the close cannot grant twice.
    if (bClosing_) return;
    bClosing_ = true;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("get_reward");
    HideMask();
    engine::Handle<RewardDialog> self(this);
    TweenMgr::ScaleMaxToMin(tfRoot.Get(), 1, 0, 0.3f).OnComplete([self] {
        RewardDialog* dialog = self.Get();
        if (!dialog) return;
        engine::Node* node = dialog->GetNode();
        // Runs once the shrinking has ended but before the node is destroyed, so the dialog's
        // members are still there during the callback.
        if (dialog->func_callback_close) dialog->func_callback_close();
        engine::Node::Destroy(node);
    });
}
