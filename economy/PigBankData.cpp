/*
 * Keeps the bank's gold and the pressed amount in the save store, while the thresholds live only
 * in memory. Reads go to the store each time, so m_nowGold is just the last value seen.
 */
#include "economy/PigBankData.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "foundation/StorageMgr.h"

PigBankData& PigBankData::instance() {
    return engine::Context::Current().Get<PigBankData>();
}

int32_t PigBankData::nowGold() {
    m_nowGold = StorageMgr::GetCount(kKeyGold, 0, std::max(0, maxGoldReward));
    return m_nowGold;
}

// Stores the value unclamped; SetPigBankGold is the bounded way in.
void PigBankData::nowGold(int32_t value) {
    m_nowGold = value;
    StorageMgr::SetInt(kKeyGold, value);
}

void PigBankData::SetMixAndMaxRewardGold(int32_t mixGold, int32_t maxGold) {
    mixGoldReward = mixGold;
    maxGoldReward = maxGold;
}

int32_t PigBankData::SetPigBankGold(int32_t num) {
    // With a limit of 2000, 2050 is stored as 2000. The inner max keeps the clamp's bounds in
    // order for a negative limit.
    nowGold(std::clamp(num, 0, std::max(0, maxGoldReward)));
    // Read back, as the bank is only ever what the save holds.
    return nowGold();
}

bool PigBankData::IsCanBuy() {
    return nowGold() >= mixGoldReward;
}

void PigBankData::RememberPressedGold(int32_t gold) {
    StorageMgr::SetInt(kKeyPressedGold, gold);
}

int32_t PigBankData::PressedGold() {
    const int32_t pressed = StorageMgr::GetInt(kKeyPressedGold, -1);
    // -1 means no press is remembered, so 0 counts as a real amount.
    return pressed >= 0 ? pressed : nowGold();
}

void PigBankData::ForgetPressedGold() {
    StorageMgr::SetInt(kKeyPressedGold, -1);
}
