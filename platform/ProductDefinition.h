#pragma once

#include <string>

#include "platform/ProductKind.h"

// A product the game asks the purchase service to sell: its identifier in the game, its
// identifier at the shop, and its kind.
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductKind type = ProductKind::Consumable;
};
