#pragma once

#include <string>
#include <utility>
#include <vector>

namespace artgen {

// The animation stand-ins of the map's flowers under "Skeletons/": what the flower templates
// play by name. Each kind's body ("Skeletons/Flower{k}") has the bud, bloom and flight
// animations over its own pictures; the plot's soil ("Skeletons/FlowerLand") has the planting,
// seedling and harvest animations; "Skeletons/FlowerBudShow" is the state machine of the
// body's pop-in ("BudShow", then back to "Idle").
class FlowerSkeletons {
public:
    static constexpr int kKinds = 6;

    // Resource path with ".json" -> the description's text, always the same bytes.
    static std::vector<std::pair<std::string, std::string>> Files();
};

}  // namespace artgen
