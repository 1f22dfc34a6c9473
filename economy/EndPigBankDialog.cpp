/*
 * Plays a level's share moving into the piggy bank, as display only. Show stores the three numbers
 * and pops the dialog in; when that ends, CountUp runs both counters, and the end of the bank's
 * counter starts the pop-out, the close callback and the destruction of the node. Tween callbacks
 * hold handles, not raw pointers, because the dialog may be gone when they fire.
 */
#include "economy/EndPigBankDialog.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"

namespace {
constexpr float kCountTime = 1.7f;
}  // namespace

void EndPigBankDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(nowGoldText);
    map.Remap(addGoldext);
    map.Remap(anim);
}

void EndPigBankDialog::Show(int addGoldCount, int bankBefore, int bankAfter) {
    addGold = addGoldCount;
    nowGold = bankBefore;
    endGold = bankAfter;

    if (engine::Text* t = nowGoldText.Get()) t->SetText(std::to_string(nowGold));
    if (engine::Text* t = addGoldext.Get()) t->SetText("+" + std::to_string(addGold));
    ShowMask();
    engine::Handle<EndPigBankDialog> self(this);
    TweenMgr::DialogIn(tfRoot.Get(), vecOrign).OnComplete([self] {
        if (EndPigBankDialog* dialog = self.Get()) dialog->CountUp();
    });
}

void EndPigBankDialog::CountUp() {
    engine::Handle<EndPigBankDialog> self(this);
    engine::Handle<engine::Text> gold = nowGoldText;
    engine::Handle<engine::Text> share = addGoldext;
    // The two counters need not move by the same amount: with a bank of 1950, a share of 100 and a
    // limit of 2000, this one climbs by 50 while the share falls by 100.
    TweenMgr::NumberTo(kCountTime, nowGold, endGold,
                       [gold](int value) {
                           if (engine::Text* t = gold.Get()) t->SetText(std::to_string(value));
                       })
        .SetTarget(this)
        .OnComplete([self] {
            EndPigBankDialog* dialog = self.Get();
            if (!dialog) return;
            dialog->HideMask();
            TweenMgr::DialogOut(dialog->tfRoot.Get(), dialog->vecOrign).OnComplete([self] {
                EndPigBankDialog* d = self.Get();
                if (!d) return;
                engine::Node* node = d->GetNode();
                // The callback runs after the pop-out but before the node is destroyed, so it can
                // still read the dialog.
                if (d->func_callback_close) d->func_callback_close();
                engine::Node::Destroy(node);
            });
        });
    // Takes as long as the bank's counter, which alone carries the closing step.
    TweenMgr::NumberTo(kCountTime, addGold, 0, [share](int value) {
        if (engine::Text* t = share.Get()) t->SetText(std::to_string(value));
    }).SetTarget(this);
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("flower_gold");
    engine::Handle<engine::SkeletonAnimation> pig = anim;
    TweenMgr::DelayCall(0.3f, [pig] {
        if (engine::SkeletonAnimation* a = pig.Get()) a->SetAnimation(0, "settlement", false);
    }).SetTarget(this);
}
