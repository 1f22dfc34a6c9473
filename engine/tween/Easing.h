#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// Easing curves over normalised time: 0 maps to 0 and 1 to 1 exactly for every curve, so a
// finished tween lands exactly on its end value.
class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;

    static float Evaluate(Ease ease, float t);
    // The t at which Evaluate(ease, t) == y; every curve here rises monotonically. Used to
    // map the times of events inside an eased sequence back to the outer timeline.
    static double Inverse(Ease ease, double y);
    // Double precision twin of Evaluate, for time remapping.
    static double EvaluateTime(Ease ease, double t);
};

}  // namespace engine
