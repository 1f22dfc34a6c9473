#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Motion.h"

namespace engine {

// A particle effect description from Resources/Particles. One system, and optionally child
// systems that sit on child nodes:
//
//   {
//     "duration": 1.0,          seconds of one emission cycle (default 1)
//     "looping": false,         emit cycle after cycle until stopped
//     "startLifetime": 0.8,     seconds each particle lives (a constant; default 1)
//     "startDelay": 0,          seconds before the first burst
//     "burstCount": 12,         particles per burst, at the start of every cycle
//     "playOnAwake": true,
//     "simulationSpeed": 1,
//     "sprite": "Particles/star",                 the picture of a particle
//     "motion": {"type": "spin", "period": 2},    applied to the node while alive
//     "children": [{"name": "sparks", ...the same members...}]
//   }
struct ParticleSystemData {
    std::string name;  // a child's node name
    float duration = 1;
    bool looping = false;
    float startLifetime = 1;
    float startDelay = 0;
    int burstCount = 10;
    bool playOnAwake = true;
    float simulationSpeed = 1;
    std::string sprite;
    Motion motion;
    std::vector<ParticleSystemData> children;

    // "<path>.json", cached. A miss or a malformed file is logged and answered with null.
    static std::shared_ptr<const ParticleSystemData> Load(std::string_view path);
    static std::shared_ptr<ParticleSystemData> FromJson(const nlohmann::json& json, std::string& error);
    static void ClearCache();
};

}  // namespace engine
