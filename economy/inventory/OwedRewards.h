#pragma once

class PropMng;

// Gold a won level has earned and the player has not yet claimed: the map chest that the win
// dialog's chest bar fills. It is saved as owed in the win's own transaction, paid (and
// settled) in one transaction by the claim, and paid at the next start when the game died or
// was left before the claim, so it is never lost and never paid twice.
class OwedRewards {
public:
    static constexpr const char* kKeyChestGold = "OwedChestGold";

    static int ChestGold();
    // Inside the win's transaction.
    static void OweChestGold(int gold);
    // Inside the claim's transaction: `gold` of what is owed has been paid.
    static void SettleChestGold(int gold);
    // At start-up: pays whatever is still owed, in one transaction, and says so in the log.
    static void PayAtStart(PropMng& prop);

    OwedRewards() = delete;
};
