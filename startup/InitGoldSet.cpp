/*
 * Keeps a gold label level with the player's money: enabling writes the current amount at once and
 * subscribes to "UpdateMoney", and each such event animates the label until disabling
 * unsubscribes.
 */
#include "startup/InitGoldSet.h"

#include <string>

#include "foundation/DispatcherMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"

void InitGoldSet::Awake() {
    if (engine::Text* text = textGold.Get()) text->SetText("");
}

void InitGoldSet::OnEnable() {
    // A count left running while disabled must not overwrite the true amount now shown.
    count_.Kill();
    if (engine::Text* text = textGold.Get()) text->SetText(std::to_string(Global::pProp().money()));
    DispatcherMgr::On("UpdateMoney", this, &InitGoldSet::UpdateGold);
}

void InitGoldSet::OnDisable() {
    DispatcherMgr::Off("UpdateMoney", this, &InitGoldSet::UpdateGold);
}

void InitGoldSet::UpdateGold(int last, int end) {
    // The count captures a handle to the label, not this component, so a step that runs after the
    // label is gone does nothing.
    engine::Handle<engine::Text> text = textGold;
    count_.Kill();
    count_ = TweenMgr::NumberTo(0.2f, last, end, [text](int value) {
        if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
    });
}
