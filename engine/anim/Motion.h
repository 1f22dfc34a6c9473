#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The procedural motion that stands in for an animation's look: a pulse of the scale, a
// bob up and down, or a spin. Times are seconds into the animation.
struct Motion {
    enum class Kind { None, Pulse, Bob, Spin };
    // What the motion adds to the node's resting transform.
    struct Offset {
        float dy = 0;       // canvas units
        float scale = 1;    // factor on x and y
        float degrees = 0;  // z rotation
    };

    Kind kind = Kind::None;
    // Pulse: the scale's peak growth (0.1 = +10 %). Bob: the height in canvas units.
    // Spin: degrees turned per period (clockwise).
    float amplitude = 0;
    float period = 1;

    Offset At(double t) const;

    // {"type": "pulse" | "bob" | "spin", "amplitude": n, "period": seconds}; both numbers
    // optional (0.1 / 10 / 360 and 1 s). False with `error` for anything else.
    static bool FromJson(const nlohmann::json& json, Motion& out, std::string& error);
    static float DefaultAmplitude(Kind kind);
};

}  // namespace engine
