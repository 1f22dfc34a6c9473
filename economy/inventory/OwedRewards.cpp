/*
 * Keeps one saved amount of gold that is added to, settled, or moved whole into the player's money
 * at start. Negative arguments count as zero, so owing cannot shrink the debt and settling cannot
 * raise it.
 */
#include "economy/inventory/OwedRewards.h"

#include <algorithm>
#include <string>

#include "economy/inventory/PropMng.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/StorageMgr.h"

int OwedRewards::ChestGold() {
    return StorageMgr::GetCount(kKeyChestGold, 0);
}

void OwedRewards::OweChestGold(int gold) {
    StorageMgr::SetInt(kKeyChestGold, StorageMgr::AddCount(kKeyChestGold, ChestGold(), std::max(0, gold)));
}

void OwedRewards::SettleChestGold(int gold) {
    // Settling 50 when 30 is owed leaves 0, not -20.
    StorageMgr::SetInt(kKeyChestGold, std::max(0, ChestGold() - std::max(0, gold)));
}

void OwedRewards::PayAtStart(PropMng& prop) {
    const int owed = ChestGold();
    if (owed == 0) return;
    const bool paid = engine::PlayerPrefs::RunInTransaction([&] {
        prop.ModifyMoney(owed, false);
        StorageMgr::SetInt(kKeyChestGold, 0);
    });
    if (paid)
        engine::Log::Info("progress: " + std::to_string(owed) +
                          " gold of a chest won and not claimed is paid");
}
