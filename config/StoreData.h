#pragma once

#include <string>

#include "config/ContentMap.h"
#include "config/ProductType.h"

// One product or offer of "Json/Stores".
struct StoreData {
    // Product identifier at the purchase service; "novice_bundle" and "gold_pig" name the
    // starter bundle and the piggy bank.
    std::string sid;
    ProductType type = ProductType::None;
    // 0: a free offer granting gold; otherwise a paid product. For a paid Ordinary product,
    // below 100 is the chest skin of the purchase reward, 100 or more a single reward panel.
    int kind = 0;
    std::string sPrice;
    std::string name;
    // Goods granted, in display order: a good's name ("Money", "WordHint", ...) and the amount.
    ContentMap<int> item;
};
