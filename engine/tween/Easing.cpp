#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class T>
T Curve(Ease ease, T t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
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

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    return Curve<float>(ease, t);
}

double Easing::EvaluateTime(Ease ease, double t) {
    return Curve<double>(ease, t);
}

double Easing::Inverse(Ease ease, double y) {
    if (y <= 0) return 0;
    if (y >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return y;
        case Ease::InQuad:
            return std::sqrt(y);
        case Ease::OutQuad:
            return 1 - std::sqrt(1 - y);
        case Ease::InOutQuad:
            return y < 0.5 ? std::sqrt(y / 2) : 1 - std::sqrt((1 - y) / 2);
        case Ease::InCubic:
            return std::cbrt(y);
        case Ease::OutCubic:
            return 1 - std::cbrt(1 - y);
        case Ease::InOutCubic:
            return y < 0.5 ? std::cbrt(y / 4) : 1 - std::cbrt((1 - y) / 4);
    }
    return std::clamp(y, 0.0, 1.0);
}

}  // namespace engine
