// Global's factories of the economy's dialogs. They are declared with Global in start-up,
// which sits below the economy and so cannot build these dialogs itself.
#include "economy/EndPigBankDialog.h"
#include "economy/GiftDialog.h"
#include "economy/PigBankDialog.h"
#include "economy/RewardDialog.h"
#include "foundation/SceneMgr.h"
#include "startup/Global.h"

RewardDialog* Global::CreateRewardDialog() {
    return SceneMgr::AddNode<RewardDialog>("Prefab/RewardDialog");
}

void Global::CreatePigBankDialog() {
    if (auto* dialog = SceneMgr::AddNode<PigBankDialog>("Prefab/PigBankDialog")) dialog->Show();
}

EndPigBankDialog* Global::CreateEndPigBankDialog(int addGold, int bankBefore, int bankAfter) {
    auto* dialog = SceneMgr::AddNode<EndPigBankDialog>("Prefab/EndPigBankDialog");
    if (dialog) dialog->Show(addGold, bankBefore, bankAfter);
    return dialog;
}

GiftDialog* Global::CreateGiftDialog(bool isEnter, std::function<void()> closeBack) {
    auto* dialog = SceneMgr::AddNode<GiftDialog>(GiftDialog::kTemplate);
    if (!dialog) return nullptr;
    dialog->closeBack = std::move(closeBack);
    dialog->Show(isEnter);
    return dialog;
}
