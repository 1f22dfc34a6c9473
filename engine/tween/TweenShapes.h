#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

// The paths of the effect tweens, each a pure function of the record and its progress, so
// they need no stored points and land exactly back where they started.
class TweenShapes {
public:
    // Punch: oscillates around the start, decaying, back to the start at the end.
    static Vec3 PunchOffset(const TweenRecord& r, float progress);
    // Shake: a zigzag of random directions, fading out towards the end when asked.
    static Vec3 ShakeOffset(const TweenRecord& r, float progress);
    // Jump: the height above the straight line at linear progress `lin`.
    static float JumpArc(const TweenRecord& r, double lin);
};

}  // namespace engine
