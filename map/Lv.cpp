/*
 * Runs a level button from its placement to the opening of its dialog. Init resets the pooled
 * button and calls SetState, which takes the state from MapRules, redraws on a change and reports
 * a level under way through selectedCallback. Jump marks the opening in isOut, raises the input
 * shield, waits, and hands over to LvDialog, whose callback clears isOut and may lead into the
 * game scene.
 */
#include "map/Lv.h"

#include <string>

#include "foundation/DialogBase.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "map/LvDialog.h"
#include "map/MapRules.h"
#include "widgets/MButton.h"

namespace {

// The pause between a tap and the level dialog, the input shielded.
constexpr float kOpenDelay = 0.6f;
constexpr float kLockedNumberAlpha = 0.35f;

}  // namespace

void Lv::OnCreate() {
    ItemBase::OnCreate();
    spType = MapSpotType::Lv;
    // Bound here rather than in the template: every pooled copy answers for itself.
    if (MButton* button = GetNode()->GetComponent<MButton>()) {
        engine::Handle<Lv> me(this);
        button->onClick.AddListener([me](MButton* b) {
            if (Lv* lv = me.Get()) lv->Click(b);
        });
    }
}

void Lv::Init(const LvSpot& s) {
    isInit = true;
    spot = s;
    isOut = false;
    // Starting from None lets SetState below redraw even when the button last showed the same
    // state for another spot.
    curSt = LvStatus::None;
    lType = spot.lType;
    if (engine::Node* badge = unlockIcon.Get()) badge->SetActive(MapRules::ShowsUnlockBadge(spot));
    engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetAnchoredPosition(spot.pos);
    SetState();
}

bool Lv::SetState() {
    const LvStatus st = MapRules::LvState(spot);
    if (st == curSt) return false;
    curSt = st;
    _show();
    bool announced = false;
    if (MapRules::ShowsUnlockBadge(spot) && st == LvStatus::Clearance) {
        if (engine::Node* badge = unlockIcon.Get()) badge->SetActive(false);
        // The last argument is false during the evaluation made by Init and true for a change seen
        // later.
        announced = MapRules::AnnounceLvFunction(spot, st, !isInit);
    }
    // Cleared only now because _show and the rule above still read it.
    isInit = false;
    return announced;
}

void Lv::ForceChangeState(LvStatus st) {
    curSt = st;
    _show();
}

void Lv::_show() {
    if (curSt == LvStatus::Underway && selectedCallback) selectedCallback(isInit, false, this);
    if (engine::Text* text = value.Get()) {
        text->SetText(std::to_string(spot.lv));
        text->color = {1, 1, 1, curSt == LvStatus::Lock ? kLockedNumberAlpha : 1.0f};
        text->MarkDirty();
    }
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(gSprite ? gSprite(curSt) : nullptr);
        if (image->sprite) image->SetNativeSize();
    }
}

void Lv::Click(MButton*) {
    if (!isOut) Jump(false);
}

// isOut is set before the pause, so that taps during the 0.6 s are dropped by Click; the early
// returns after the pause that open no dialog clear it again.
void Lv::Jump(bool isAuto) {
    if (curSt == LvStatus::Lock) return;
    isOut = true;
    if (!isAuto && selectedCallback) selectedCallback(isInit, true, this);
    if (maskCallback) maskCallback(true);
    engine::Handle<Lv> me(this);
    TweenMgr::DelayCall(kOpenDelay, [me, isAuto] {
        Lv* lv = me.Get();
        if (!lv) return;
        // Lowered before the checks below, so their early returns do not leave the shield up.
        if (lv->maskCallback) lv->maskCallback(false);
        // Opened by itself only over a free map: a dialog the return has opened (the day's
        // sign-in, the gift offer) is answered first.
        if (isAuto && DialogOpen()) {
            lv->isOut = false;
            return;
        }
        LvDialog* dialog = SceneMgr::AddNode<LvDialog>("Prefab/LvDialog");
        if (!dialog) {
            lv->isOut = false;
            return;
        }
        dialog->playCallback = [me](bool play) {
            if (Lv* l = me.Get()) l->isOut = false;
            if (!play) return;
            SceneMgr::OpenCircle([] { SceneMgr::LoadScene("GameScene", false, nullptr, 0); });
        };
        dialog->Show(lv->spot.lv);
    });
}

bool Lv::DialogOpen() {
    engine::Node* main = SceneMgr::tfMainRoot().Get();
    if (!main) return false;
    // Looks at direct children of the main root only, and skips those already being destroyed.
    for (auto& child : main->Children())
        if (!child->IsDestroyed() && child->GetComponent<DialogBase>()) return true;
    return false;
}

void Lv::Destroy() {
    GetNode()->SetActive(false);
}

void Lv::RemapRefs(const engine::RefMap& map) {
    ItemBase::RemapRefs(map);
    map.Remap(icon);
    map.Remap(unlockIcon);
    map.Remap(value);
}
