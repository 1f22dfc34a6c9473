#pragma once

#include <cstdint>
#include <variant>

#include "engine/tween/Easing.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What a pooled record animates.
enum class TweenKind : uint8_t {
    Sequence,
    Callback,  // a sequence's callback entry: fires when the playhead crosses it
    Delay,     // nothing but time
    LocalMove,
    WorldMove,
    AnchorMove,
    Scale,
    Rotate,
    GroupAlpha,
    Float,
    Int,
    ColorValue,
    AlphaValue,
    VirtualFloat,
    VirtualInt,
    PunchScale,
    PunchPosition,
    ShakePosition,
    Jump,
    BlendableScale,
};

// One pooled tween or sequence. The hot part is what every frame reads; the callables live in
// the Callbacks record beside it and are touched only when a flag says they exist.
struct TweenRecord {
    enum Flag : uint32_t {
        kKilled = 1u << 0,
        kEntered = 1u << 1,    // reached by its clock (its delay may still be running)
        kStarted = 1u << 2,    // start values captured (sequences: delay over)
        kCompleted = 1u << 3,  // at its end (a sequence child can leave this state again)
        kPaused = 1u << 4,
        kFrom = 1u << 5,
        kRelative = 1u << 6,
        kPendingComplete = 1u << 7,
        kDead = 1u << 8,    // its target went away: inert, no callbacks
        kLocked = 1u << 9,  // a sequence that has begun playing takes no more entries
        kFresh = 1u << 10,  // a sequence loop begins: entries at inner time 0 are due
        kInUpdate = 1u << 11,
        kHasOnStart = 1u << 12,
        kHasOnUpdate = 1u << 13,
        kHasOnStep = 1u << 14,
        kHasOnComplete = 1u << 15,
        kHasOnKill = 1u << 16,
        kStartFired = 1u << 17,  // a sequence's OnStart ran (once, even across rewinds)
    };
    static constexpr int8_t kNoList = -1;

    uint32_t generation = 1;
    uint32_t flags = 0;
    TweenKind kind = TweenKind::Delay;
    Ease ease = Easing::kDefault;
    LoopType loopType = LoopType::Restart;
    UpdateMode mode = UpdateMode::Normal;
    int8_t list = kNoList;  // which update list holds it (top level only)
    int32_t listPos = -1;   // its entry in that list
    int32_t loops = 1;      // -1: forever
    int32_t loopsDone = 0;  // loops completed on its clock
    int32_t parent = -1, firstChild = -1, lastChild = -1, nextSibling = -1, prevSibling = -1;

    double duration = 0;  // one loop
    double delay = 0;
    double pos = 0;       // own clock: 0 .. delay + duration * loops
    double insertAt = 0;  // start on the parent's timeline
    double anchor = 0;    // sequences: where Join places the next entry

    float start[4] = {}, end[4] = {}, prev[4] = {};
    // Punch, shake and jump parameters.
    float strength = 0;  // elasticity (punch), randomness in degrees (shake), jump power
    int32_t count = 0;   // vibrato (punch, shake), jumps
    uint32_t seed = 0;
    bool fadeOut = true;
    int32_t intStart = 0, intEnd = 0;

    uint64_t idHash = 0;  // 0: no id
    TweenTarget target;

    bool Has(uint32_t f) const { return (flags & f) != 0; }

    struct FloatAccess {
        FloatGetter get;
        FloatSetter set;
    };
    struct IntAccess {
        IntGetter get;
        IntSetter set;
    };
    struct ColorAccess {
        ColorGetter get;
        ColorSetter set;
    };
    struct Callbacks {
        TweenCallback onStart, onUpdate, onStep, onComplete, onKill;
        std::variant<std::monostate, FloatAccess, IntAccess, ColorAccess> access;
    };
};

}  // namespace engine
