/*
 * Draws the piggy bank and passes its template's thresholds to PigBankData. Awake makes this the
 * current view, then Start connects the buttons and calls InitShow, which ends in UpdateGold.
 * Changes to the gold go through PigBankData first and are then redrawn from what it returns.
 */
#include "economy/PigBankView.h"

#include <array>
#include <string>

#include "economy/PigBankData.h"
#include "foundation/MDebug.h"
#include "widgets/MButton.h"

void PigBankView::RemapRefs(const engine::RefMap& map) {
    map.Remap(nowGoldText);
    map.Remap(mixGoldRewardText);
    map.Remap(maxGoldRewardText);
    map.Remap(contentText);
    map.Remap(goldProgressImage);
    map.Remap(progress);
    map.Remap(progressLineTf);
    map.Remap(progressMixTf);
    map.Remap(closeButton);
    map.Remap(okButton);
    map.Remap(anim);
}

void PigBankView::Awake() {
    CurrentComponent<PigBankView>::Set(this);
}

void PigBankView::Start() {
    engine::Handle<PigBankView> self(this);
    if (MButton* close = closeButton.Get())
        close->onClick.AddListener([self](MButton*) {
            // The action is looked up at the click, not when the listener is added, so a dialog
            // can set it after Start.
            if (PigBankView* view = self.Get(); view && view->onCloseClickAction) view->onCloseClickAction();
        });
    if (MButton* ok = okButton.Get())
        ok->onClick.AddListener([self](MButton*) {
            if (PigBankView* view = self.Get(); view && view->onOkClickAction) view->onOkClickAction();
        });
    InitShow();
}

void PigBankView::InitShow() {
    PigBankData& bank = PigBankData::instance();
    // Set before UpdateGold at the end, because reading the gold is bounded by maxGoldReward.
    bank.mixGoldReward = mixGoldReward;
    bank.maxGoldReward = maxGoldReward;
    if (engine::Text* t = mixGoldRewardText.Get()) t->SetText("+" + std::to_string(mixGoldReward));
    if (engine::Text* t = maxGoldRewardText.Get()) t->SetText("+" + std::to_string(maxGoldReward));
    if (engine::Text* t = contentText.Get()) {
        std::array<std::string, 1> args{std::to_string(mixGoldReward)};
        // The label's own text is the pattern and is overwritten by the result, so a second
        // InitShow would have no pattern left to fill.
        t->SetText(MDebug::Format(t->GetText(), args));
    }
    if (engine::Node* bar = progress.Get(); bar && maxGoldReward > 0) {
        // Places the marks at the buying threshold's share of the bar: 1600 of 2000 on a bar 500
        // wide gives x = 400.
        float x = bar->Size().x * static_cast<float>(mixGoldReward) / static_cast<float>(maxGoldReward);
        for (engine::Node* mark : {progressLineTf.Get(), progressMixTf.Get()})
            if (mark) mark->SetAnchoredPosition({x, mark->AnchoredPosition().y});
    }
    UpdateGold();
}

void PigBankView::UpdateGold() {
    nowGold = PigBankData::instance().nowGold();
    if (engine::Text* t = nowGoldText.Get()) t->SetText(std::to_string(nowGold));
    if (engine::Image* fill = goldProgressImage.Get())
        fill->fillAmount =
            maxGoldReward > 0 ? static_cast<float>(nowGold) / static_cast<float>(maxGoldReward) : 0;
    // The same test as PigBankData::IsCanBuy, made on the amount just drawn.
    if (MButton* ok = okButton.Get()) ok->SetInteractable(nowGold >= mixGoldReward);
    if (engine::SkeletonAnimation* a = anim.Get()) a->SetAnimation(0, "shine_bigPig", true);
}

void PigBankView::AddPigBankGold(int gold) {
    // Adds to the amount last drawn, so nowGold must match the save beforehand. The bank clamps
    // the sum, and UpdateGold picks up the clamped value: 1950 plus 100 shows 2000 under a limit
    // of 2000.
    PigBankData::instance().SetPigBankGold(nowGold + gold);
    UpdateGold();
}

void PigBankView::ResetPigBankGold() {
    PigBankData::instance().SetPigBankGold(0);
    UpdateGold();
}
