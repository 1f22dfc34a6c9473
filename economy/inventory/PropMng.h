#pragma once

#include <map>
#include <string>

#include "economy/inventory/PropID.h"

// The only owner of the player's goods: gold, hint props, the chosen and unlocked themes and
// the bonus-word counter. Counts live in the save store (every read goes there, every write
// goes straight to it) and every change can be announced to the on-screen counters.
class PropMng {
public:
    int themeID = 0;
    int bonusWord = 0;
    // Unlocked themes by their 1-based number in decimal.
    std::map<std::string, bool> ltUnlockTheme;

    void Init();
    int PropNum(PropID id) const;
    int money() const { return PropNum(PropID::Money); }
    // Adds n_count (negative spends; spenders check first) and returns the count before the
    // change; the count stays within 0 .. StorageMgr::kCountLimit (held at the bound with a
    // warning). With b_update the counters hear "Update<Name>" old, new. A stored count outside
    // that range reads as the default.
    int ModifyByID(PropID id, int n_count, bool b_update);
    int ModifyMoney(int n_count, bool b_update) { return ModifyByID(PropID::Money, n_count, b_update); }
    void SetThemeIndex(int index);
    // `index` is a theme number (1-based).
    void UnlockTheme(int index);
    bool IsUnlockTheme(int index) const;
    void ModifyBonusWord(int n_count);
    void SetBonusWord(int n_count);

    // Display only: the counters count from n_raw to n_raw + n_count; nothing is stored.
    static void ModifyShowByID(PropID id, int n_raw, int n_count);
    // The same, then the caller's running value *n_raw moves on by n_count.
    static void ModifyShowByID(PropID id, int* n_raw, int n_count);
    // Snaps every counter to the stored count.
    void ModifyShowByID(PropID id) const;

    static std::string Key(PropID id);
    static std::string EventName(PropID id);
};
