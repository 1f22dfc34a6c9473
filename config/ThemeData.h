#pragma once

#include <string>

// One background theme; its position in "Json/cfg_theme" is the theme index (from 0).
struct ThemeData {
    std::string name;
    // The level the player must reach to unlock the theme.
    int complete = 0;
    // The theme number (from 1), naming its icon.
    int themeIndex = 0;
};
