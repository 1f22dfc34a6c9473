/*
 * Wires the economy into a game context in two steps: it installs the state objects, then writes
 * five factory functions into the DialogFactories the context already holds. No dialog is built
 * here; each factory adds its prefab when somebody calls it. The factories let code that knows
 * only DialogFactories open these dialogs.
 */
#include "economy/EconomyLayer.h"

#include "economy/EndPigBankDialog.h"
#include "economy/GiftDialog.h"
#include "economy/GiftsMgr.h"
#include "economy/PigBankData.h"
#include "economy/PigBankDialog.h"
#include "economy/PigBankView.h"
#include "economy/RewardDialog.h"
#include "economy/SignInMng.h"
#include "economy/StoreDialog.h"
#include "economy/StoreStartup.h"
#include "economy/TurntableMng.h"
#include "engine/core/Context.h"
#include "foundation/CurrentComponent.h"
#include "foundation/SceneMgr.h"
#include "startup/DialogFactories.h"

void InstallEconomyLayer(engine::Context& context) {
    context.Install<PigBankData>();
    StoreStartup::Install(context);
    CurrentComponent<PigBankView>::Install(context);
    // The daily rewards read the progress, the content and the inventory of start-up.
    context.Install<TurntableMng>();
    context.Install<SignInMng>();
    context.Install<GiftsMgr>();

    // Must stay a reference: a copy would take the factories and leave the context's own table
    // unchanged.
    auto& dialogs = context.Get<DialogFactories>();
    dialogs.store = [](bool isStoreOpen) {
        auto* dialog = SceneMgr::AddNode<StoreDialog>("Prefab/StoreDialog");
        if (dialog) dialog->Show(isStoreOpen);
        return dialog;
    };
    // Unlike the other four, this one calls no Show, so the dialog goes to the caller as it was
    // added.
    dialogs.reward = [] { return SceneMgr::AddNode<RewardDialog>("Prefab/RewardDialog"); };
    dialogs.pigBank = [] {
        if (auto* dialog = SceneMgr::AddNode<PigBankDialog>("Prefab/PigBankDialog")) dialog->Show();
    };
    dialogs.endPigBank = [](int addGold, int bankBefore, int bankAfter) {
        auto* dialog = SceneMgr::AddNode<EndPigBankDialog>("Prefab/EndPigBankDialog");
        if (dialog) dialog->Show(addGold, bankBefore, bankAfter);
        return dialog;
    };
    dialogs.gift = [](bool isEnter, std::function<void()> closeBack) {
        auto* dialog = SceneMgr::AddNode<GiftDialog>(GiftDialog::kTemplate);
        if (!dialog) return dialog;
        // Set before Show, so the callback is in place by the time the offer opens.
        dialog->closeBack = std::move(closeBack);
        dialog->Show(isEnter);
        return dialog;
    };
}
