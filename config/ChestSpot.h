#pragma once

#include <string>

#include "config/ChestType.h"
#include "engine/core/Math.h"

// A chest on a map; it opens once level `unlock` is passed.
struct ChestSpot {
    ChestType cType = ChestType::None;
    // The level to pass, and also the chest's identity in the save ("Chest" + unlock).
    int unlock = 0;
    // Theme chest: the theme number in decimal. Gold chest: comma-separated integers whose
    // second is the gold (the first is not read).
    std::string reward;
    engine::Vec2 pos;

    friend bool operator==(const ChestSpot&, const ChestSpot&) = default;
};
