#pragma once

#include <optional>
#include <string_view>

// How the purchase service treats a product once bought: a consumable can be bought again
// after the purchase is completed; the others are owned for good.
enum class ProductKind { Consumable, NonConsumable, Subscription };

// "consumable", "nonconsumable", "subscription"; nothing for any other text.
std::optional<ProductKind> ProductKindFromName(std::string_view name);
