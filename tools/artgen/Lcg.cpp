#include "tools/artgen/Lcg.h"

namespace artgen {

uint32_t Lcg::Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The high bits of a power-of-two LCG are the well-mixed ones.
    return static_cast<uint32_t>(state_ >> 33);
}

double Lcg::Range(double lo, double hi) {
    return lo + (hi - lo) * (Next() / 2147483648.0);
}

}  // namespace artgen
