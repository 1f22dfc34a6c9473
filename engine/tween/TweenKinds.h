#pragma once

#include <cstdint>

#include "engine/tween/TweenRecord.h"

namespace engine {

// One update of a value tween, as its kind receives it.
struct TweenBlend {
    float eased;  // eased progress in the loop
    double lin;   // linear progress in the loop (mirrored on a yoyo's way back)
    float steps;  // loops completed, for incremental loops; 0 otherwise
    float v[4];   // start and end blended per dimension
};

// Everything that differs between the kinds of tween, in one row per kind, so that adding a
// kind means adding a row rather than a case to several switches.
struct TweenKindInfo {
    // Which of a record's start and end floats it blends (0: it blends none of them).
    int8_t dims;
    // Eases linearly unless told otherwise: time itself, or a shape with its own easing.
    bool linearByDefault;
    // It has a value to start from, so From() applies.
    bool startsFrom;
    // SetTarget applies: it does not animate its own target.
    bool takesTarget;
    // It sets one float through its setter (or nothing at all): the update pass may run it
    // on its fast path while it plays a single loop.
    bool plainFloat;
    // Reads the target's values when the tween starts (nullptr: nothing to read).
    void (*capture)(TweenRecord& r, TweenRecord::Callbacks& callbacks);
    // Writes one update to the target (nullptr: nothing to write).
    void (*apply)(TweenRecord& r, TweenRecord::Callbacks& callbacks, const TweenBlend& blend);
};

class TweenKinds {
public:
    static const TweenKindInfo& Of(TweenKind kind);
};

}  // namespace engine
