/*
 * Turns a product kind's text into its enumerator by exact, case-sensitive match, so "Consumable"
 * yields nothing.
 */
#include "platform/ProductKind.h"

std::optional<ProductKind> ProductKindFromName(std::string_view name) {
    if (name == "consumable") return ProductKind::Consumable;
    if (name == "nonconsumable") return ProductKind::NonConsumable;
    if (name == "subscription") return ProductKind::Subscription;
    return std::nullopt;
}
