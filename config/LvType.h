#pragma once

#include <string_view>
#include <utility>

#include "foundation/EnumNames.h"

// What passing a level does besides opening the next one.
enum class LvType : int {
    Ordinary = 0,
    OutputTime = 1,  // opens the flower harvest
};

template <>
struct EnumNames<LvType> {
    static constexpr std::pair<LvType, std::string_view> entries[] = {
        {LvType::Ordinary, "Ordinary"},
        {LvType::OutputTime, "OutputTime"},
    };
};
