#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// Where a store product is offered.
enum class ProductType {
    None = 0,  // listed by the store
    FreeAd = 1,
    Gift = 2,      // the gift pack
    Ordinary = 3,  // listed by the store
    Pig = 4,       // the piggy bank
};

template <>
struct EnumNames<ProductType> {
    static constexpr std::pair<ProductType, std::string_view> entries[] = {
        {ProductType::None, "None"},         {ProductType::FreeAd, "FreeAd"}, {ProductType::Gift, "Gift"},
        {ProductType::Ordinary, "Ordinary"}, {ProductType::Pig, "Pig"},
    };
};
