#pragma once

#include <cstdint>
#include <string>

#include "platform/ProductKind.h"

// A product as the purchase service describes it. For a purchase being reported, the
// transaction fields name that one purchase.
struct StoreProduct {
    std::string productId;
    ProductKind type = ProductKind::Consumable;
    // The price as the shop shows it in the player's currency ("$0.99"); empty when unknown.
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    int64_t priceMicros = 0;
    std::string localizedTitle;
    bool availableToPurchase = false;
    // Set for a purchased product only: unique per purchase, stable across restarts.
    std::string transactionID;
    std::string receipt;
};
