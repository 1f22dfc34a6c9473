#include "economy/EconomyLayer.h"

#include "economy/EndPigBankDialog.h"
#include "economy/PigBankData.h"
#include "economy/PigBankDialog.h"
#include "economy/PigBankView.h"
#include "economy/RewardDialog.h"
#include "economy/StoreDialog.h"
#include "economy/StoreStartup.h"
#include "engine/core/Context.h"
#include "foundation/CurrentComponent.h"
#include "foundation/SceneMgr.h"
#include "startup/DialogFactories.h"

void InstallEconomyLayer(engine::Context& context) {
    context.Install<PigBankData>();
    StoreStartup::Install(context);
    CurrentComponent<PigBankView>::Install(context);

    auto& dialogs = context.Get<DialogFactories>();
    dialogs.store = [](bool isStoreOpen) {
        auto* dialog = SceneMgr::AddNode<StoreDialog>("Prefab/StoreDialog");
        if (dialog) dialog->Show(isStoreOpen);
        return dialog;
    };
    dialogs.reward = [] { return SceneMgr::AddNode<RewardDialog>("Prefab/RewardDialog"); };
    dialogs.pigBank = [] {
        if (auto* dialog = SceneMgr::AddNode<PigBankDialog>("Prefab/PigBankDialog")) dialog->Show();
    };
    dialogs.endPigBank = [](int addGold, int bankBefore, int bankAfter) {
        auto* dialog = SceneMgr::AddNode<EndPigBankDialog>("Prefab/EndPigBankDialog");
        if (dialog) dialog->Show(addGold, bankBefore, bankAfter);
        return dialog;
    };
}
