#pragma once

#include <functional>

class StoreDialog;
class RewardDialog;
class EndPigBankDialog;
class GiftDialog;

// How the game opens the dialogs whose classes sit above start-up (the economy's): the layer
// that defines each dialog registers its factory here when the game context is built, and
// Global's Create... functions call it. Opening a dialog whose factory was never registered
// stops the game with a message naming it: a wiring fault, not a dialog that fails to open.
class DialogFactories {
public:
    // "Prefab/StoreDialog", shown with Show(isStoreOpen).
    std::function<StoreDialog*(bool isStoreOpen)> store;
    // "Prefab/RewardDialog" on the dialog layer; the caller fills and shows it.
    std::function<RewardDialog*()> reward;
    // "Prefab/PigBankDialog", shown.
    std::function<void()> pigBank;
    // "Prefab/EndPigBankDialog", counting the bank from `bankBefore` to `bankAfter`.
    std::function<EndPigBankDialog*(int addGold, int bankBefore, int bankAfter)> endPigBank;
    // "Prefab/GiftDialog" with its close callback, shown with Show(isEnter).
    std::function<GiftDialog*(bool isEnter, std::function<void()> closeBack)> gift;

    // `factory`, or a stop naming `name` when it is not registered.
    template <class F>
    static const F& Required(const F& factory, const char* name) {
        if (!factory) Missing(name);
        return factory;
    }

private:
    [[noreturn]] static void Missing(const char* name);
};
