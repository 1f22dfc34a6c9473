/*
 * Keeps a map chest in step with the state that MapRules derives from its spot, and carries out
 * its opening. Init forces a first evaluation; after that SetState redraws on changes only. A tap
 * runs through selection, shield, delay and dialog, and closing the dialog leads back to SetState,
 * which then shows the chest open.
 */
#include "map/Chest.h"

#include "economy/RewardDialog.h"
#include "engine/tween/Tweens.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "map/MapRules.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

constexpr float kOpenDelay = 0.6f;

// Locked and waiting chests share the closed picture; a type other than Gold uses the second pair.
const char* PictureOf(ChestType type, ChestStatus st) {
    const bool open = st == ChestStatus::Received;
    if (type == ChestType::Gold) return open ? "gift-1-open" : "gift-1";
    return open ? "gift-2-2" : "gift-2";
}

}  // namespace

void Chest::OnCreate() {
    ItemBase::OnCreate();
    spType = MapSpotType::Chest;
    if (MButton* button = GetNode()->GetComponent<MButton>()) {
        engine::Handle<Chest> me(this);
        button->onClick.AddListener([me](MButton* b) {
            if (Chest* chest = me.Get()) chest->Click(b);
        });
    }
}

void Chest::Init(const ChestSpot& s) {
    isInit = true;
    spot = s;
    // None makes the first SetState see a change, so a reused chest is drawn anew.
    curSt = ChestStatus::None;
    cType = spot.cType;
    engine::Node* node = GetNode();
    node->SetActive(true);
    node->SetAnchoredPosition(spot.pos);
    SetState();
}

void Chest::StopAttention() {
    seq.Kill();
    seq = {};
    // A punch stopped half-way leaves the chest squashed.
    GetNode()->SetLocalScale({1, 1, 1});
}

void Chest::SetState() {
    StopAttention();
    const ChestStatus st = MapRules::ChestState(spot);
    if (st == curSt) return;
    curSt = st;
    if (engine::Image* image = bg.Get()) {
        image->SetSprite(LoadMgr::LoadAtlasSprite(kAtlas, PictureOf(cType, st)));
        if (image->sprite) image->SetNativeSize();
    }
    if (st == ChestStatus::NotReceived) {
        engine::Node* node = GetNode();
        seq = engine::Tweens::NewSequence();
        // One round lasts 1.5 seconds: a second of rest, then a half-second punch.
        seq.AppendInterval(1).Append(engine::Tweens::PunchScale(node, {-0.2f, -0.2f, 0}, 0.5f, 8, 1));
        seq.SetLoops(-1).SetId(kAttentionId).SetTarget(node);
        if (selectedCallback) selectedCallback(isInit, false, this);
    }
    // Later changes are reported as no longer part of Init.
    isInit = false;
}

void Chest::Click(MButton*) {
    if (curSt != ChestStatus::NotReceived) return;
    if (selectedCallback) selectedCallback(isInit, true, this);
    if (maskCallback) maskCallback(true);
    engine::Handle<Chest> me(this);
    TweenMgr::DelayCall(kOpenDelay, [me] {
        Chest* chest = me.Get();
        if (!chest) return;
        if (chest->maskCallback) chest->maskCallback(false);
        // Also used when no dialog shows. It looks the chest up again, since the chest may go
        // while the dialog is open.
        auto closed = [me] {
            Chest* c = me.Get();
            if (!c) return;
            c->SetState();
            if (c->receivedCallback) c->receivedCallback();
        };
        // A theme wins over gold if the spot has both; with neither, no dialog is created.
        const auto theme = MapRules::ChestTheme(chest->spot);
        const auto gold = MapRules::ChestGold(chest->spot);
        RewardDialog* dialog = theme || gold ? Global::CreateRewardDialog() : nullptr;
        if (dialog) {
            dialog->func_callback_close = closed;
            if (theme)
                dialog->ShowTheme(*theme, true);
            else
                dialog->ShowChest("Money", *gold);
        }
        // This has to come before closed(), whose SetState reads the state back and must find the
        // chest received.
        MapRules::MarkChestReceived(chest->spot);
        // Without a dialog to close there is nothing to wait for.
        if (!dialog) closed();
    });
}

void Chest::Destroy() {
    StopAttention();
    GetNode()->SetActive(false);
}

void Chest::RemapRefs(const engine::RefMap& map) {
    ItemBase::RemapRefs(map);
    map.Remap(bg);
}
