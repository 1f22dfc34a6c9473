#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// Easing curves over normalised time: 0 maps to 0 and 1 to 1 exactly for every curve, so a
// finished tween lands exactly on its end value.
class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;

    // Inline: the tween pass calls it once per tween per frame.
    static float Evaluate(Ease ease, float t) { return Curve<float>(ease, t); }
    // Evaluate for a t already within [+0, 1], without a branch on the ends (every curve is
    // exactly 0 at 0 and 1 at 1 by itself), so that a loop over many of them runs straight.
    static float EvaluateWithin(Ease ease, float t) { return Inside<float>(ease, t); }
    // The t at which Evaluate(ease, t) == y; every curve here rises monotonically. Used to
    // map the times of events inside an eased sequence back to the outer timeline.
    static double Inverse(Ease ease, double y);
    // Double precision twin of Evaluate, for time remapping.
    static double EvaluateTime(Ease ease, double t) { return Curve<double>(ease, t); }

private:
    template <class T>
    static T Curve(Ease ease, T t) {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return Inside<T>(ease, t);
    }
    template <class T>
    static T Inside(Ease ease, T t) {
        switch (ease) {
            case Ease::Linear:
                return t;
            case Ease::InQuad:
                return t * t;
            case Ease::OutQuad:
                return t * (2 - t);
            case Ease::InOutQuad:
                return t < T(0.5) ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
            case Ease::InCubic:
                return t * t * t;
            case Ease::OutCubic: {
                T u = 1 - t;
                return 1 - u * u * u;
            }
            case Ease::InOutCubic: {
                if (t < T(0.5)) return 4 * t * t * t;
                T u = 1 - t;
                return 1 - 4 * u * u * u;
            }
        }
        return t;
    }
};

}  // namespace engine
