/*
 * Lists the ways a purchase can fail, as handed to a store listener's OnPurchaseFailed, and
 * declares their naming function.
 */
#pragma once

#include <string_view>

// Why a purchase did not complete.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);
