#pragma once

#include <string>

// One segment of the lucky wheel.
struct TurntableData {
    int id = 0;
    std::string iconN;
    std::string reward;
    // Relative chance in the weighted draw.
    int weight = 0;
};
