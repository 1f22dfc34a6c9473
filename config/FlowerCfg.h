#pragma once

#include <string>

// One flower kind ("Json/cfg_flower", in id order from 1).
struct FlowerCfg {
    int id = 0;
    std::string prefab;      // the body template "Flowers/" + prefab
    std::string skin = "0";  // "0" keeps the template's own skin
    int price = 0;           // gold of one fully grown bed at each harvest

    friend bool operator==(const FlowerCfg&, const FlowerCfg&) = default;
};
