#pragma once

#include <cstdint>

// The piggy bank: a locked store of gold that fills with every won level and is emptied into
// the player's gold only by buying the piggy-bank product. The saved amount is its only
// durable state; the two thresholds come from the purchase dialog's template.
class PigBankData {
public:
    static constexpr const char* kKeyGold = "PigBankGold";
    // What the bank held when its purchase was pressed, kept until that purchase is granted:
    // a purchase finished only at the next start still pays that amount.
    static constexpr const char* kKeyPressedGold = "PigBankPressedGold";

    // The bank can be bought once it holds at least this much.
    int32_t mixGoldReward = 1600;
    // The bank never holds more.
    int32_t maxGoldReward = 2000;

    // The current game context's bank, installed with the initial thresholds.
    static PigBankData& instance();

    // Read from and written straight to the save store.
    int32_t nowGold();
    void nowGold(int32_t value);

    void SetMixAndMaxRewardGold(int32_t mixGold, int32_t maxGold);
    // Stores `num` clamped to 0 .. maxGoldReward and returns the stored value read back.
    int32_t SetPigBankGold(int32_t num);
    bool IsCanBuy();
    void RememberPressedGold(int32_t gold);
    // The remembered amount, or the bank's gold when no press is remembered.
    int32_t PressedGold();
    void ForgetPressedGold();

private:
    int32_t m_nowGold = 0;
};
