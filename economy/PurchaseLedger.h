#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/StoreData.h"
#include "economy/inventory/PropID.h"

// The paid-out side of purchases. A purchase's goods and its transaction id are written to
// the save in one transaction, so after any crash either both are there or neither is: a
// purchase the shop reports again is granted only when its id is not recorded yet.
class PurchaseLedger {
public:
    // Save key of the recorded transaction ids (a JSON list, newest last).
    static constexpr const char* kGrantedKey = "IAP_GrantedTransactions";
    // Ids kept: an id matters only until its purchase is confirmed to the shop, which happens
    // right after it is recorded (or at the next start).
    static constexpr size_t kKeptIds = 100;

    enum class Result { Granted, AlreadyGranted, Failed };
    struct Change {
        PropID id;
        int before;
        int amount;
    };

    static bool IsGranted(std::string_view transactionId);
    // Adds every good of `entry` through Global::pProp() without counter events (listed in
    // `changes` for the display), sets "GiftReceived" for the starter bundle, empties the
    // piggy bank for its product, and records `transactionId`, all in one save transaction.
    // Failed: nothing was written.
    static Result Grant(const StoreData& entry, const std::string& transactionId,
                        std::vector<Change>* changes);
};
