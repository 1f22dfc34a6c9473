/*
 * Solves each easing formula for t, once y outside 0..1 has been pinned to an end.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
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
            // Each half is inverted separately, split where the curve passes 0.5: y = 0.0625 gives
            // cbrt(0.015625) = 0.25.
            return y < 0.5 ? std::cbrt(y / 4) : 1 - std::cbrt((1 - y) / 4);
    }
    return std::clamp(y, 0.0, 1.0);
}

}  // namespace engine
