#pragma once

#include <string>
#include <vector>

#include "tools/artgen/SpriteEntry.h"

namespace artgen {

// Every picture the game loads, with what it shows: the entries of the atlases "UI/GameUI",
// "UI/LvUI" and "UI/Loading" (the loading screen's bar) and the single pictures (theme backgrounds and icons, map pages, flowers).
// The game names a few of these itself ("purple-ball", "green-ball", "rword1".."rword7",
// "gold", "prop{id}", "prop{id}_0", "pacture", "gift-1", "gift-1-open", "gift-2",
// "gift-2-2", "Background/Theme{n}", "UI/ThemeIcon/bg-{n}"); the screen templates pick the
// others by the names listed here.
class Manifest {
public:
    static const std::vector<SpriteEntry>& Sprites();
    // The atlas paths, in the order they are written.
    static std::vector<std::string> Atlases();
};

}  // namespace artgen
