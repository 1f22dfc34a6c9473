#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "platform/StoreProduct.h"

// The start-up side of the store, on the first screen beside InitBaseData: when it starts it
// hands the purchase manager its two callbacks and starts it. The callbacks fill in the
// catalogue's prices and pay out completed purchases, each exactly once (PurchaseLedger),
// confirming a purchase to the shop only after its goods are saved.
class StoreStartup : public engine::ComponentOf<StoreStartup> {
public:
    // Where a test can stop the next completed purchase, to stand for a crash there: before its
    // goods are granted, or after they are saved and before the shop hears so.
    enum class Hold { None, BeforeGrant, BeforeConfirm };

    static void StoreInitCallBack(bool b_success, const std::vector<StoreProduct>& products,
                                  const std::string& s_err);
    static void StoreBuyCallBack(bool b_success, const StoreProduct& product, const std::string& s_err);

    // Applies to the next successful purchase only; that purchase stays open at the shop.
    static void HoldNextPurchase(Hold hold) { NextHold().hold = hold; }

    // Gives `context` its own hold (none).
    static void Install(engine::Context& context);

protected:
    void Start() override;

private:
    struct PendingHold {
        Hold hold = Hold::None;
    };
    static PendingHold& NextHold() { return engine::Context::Current().Get<PendingHold>(); }
};
