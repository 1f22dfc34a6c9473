/*
 * Maps the time an entry has run to a position inside its clip. With a duration of 1 and 2.5
 * seconds run, a loop gives 0.5 and a one-shot gives 1; a zero-length clip gives 0, which also
 * avoids fmod by zero.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    if (duration_ <= 0) return 0;
    if (loop_) return static_cast<float>(std::fmod(trackTime_, duration_));
    return static_cast<float>(std::min<double>(trackTime_, duration_));
}

}  // namespace engine
