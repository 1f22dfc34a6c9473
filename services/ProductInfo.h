#pragma once

#include <string>

#include "platform/ProductKind.h"

// One product the game registers with the purchase service.
struct ProductInfo {
    std::string productId;
    ProductKind type = ProductKind::Consumable;
};
