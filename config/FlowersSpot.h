#pragma once

#include <array>
#include <vector>

#include "config/FlowerSpot.h"

// A flower bed: plots of one flower kind that appear and grow together.
struct FlowersSpot {
    int fId = 0;  // the FlowerCfg id of every flower in the bed
    // [0]: the bed shows once this level is passed; [1]: it is fully grown from this level on.
    std::array<int, 2> unlock{};
    std::vector<FlowerSpot> group;

    friend bool operator==(const FlowersSpot&, const FlowersSpot&) = default;
};
