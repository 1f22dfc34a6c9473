#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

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
inline constexpr int kTweenKindCount = static_cast<int>(TweenKind::BlendableScale) + 1;

// The moments a tween reports to its callbacks.
enum class TweenEvent : uint8_t { Start, Update, StepComplete, Complete, Kill };
inline constexpr int kTweenEventCount = static_cast<int>(TweenEvent::Kill) + 1;

// One pooled tween or sequence. The hot part is what every frame reads (the first two cache
// lines hold all of it); the callables live in the Callbacks record beside it and are touched
// only when a flag says they exist, or, for value tweens, for the setter.
struct alignas(64) TweenRecord {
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
        // One bit per TweenEvent, in its order (HasCallback).
        kHasOnStart = 1u << 12,
        kHasOnUpdate = 1u << 13,
        kHasOnStep = 1u << 14,
        kHasOnComplete = 1u << 15,
        kHasOnKill = 1u << 16,
        kStartFired = 1u << 17,  // a sequence's OnStart ran (once, even across rewinds)
    };
    static constexpr int8_t kNoList = -1;

    // ---- read every frame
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
    double duration = 0;    // one loop
    double delay = 0;
    double pos = 0;  // own clock: 0 .. delay + duration * loops
    TweenTarget target;
    float start[4] = {}, end[4] = {};

    // ---- the rest
    int32_t parent = -1, firstChild = -1, lastChild = -1, nextSibling = -1, prevSibling = -1;
    double insertAt = 0;  // start on the parent's timeline
    double anchor = 0;    // sequences: where Join places the next entry
    float prev[4] = {};
    // Punch, shake and jump parameters.
    float strength = 0;  // elasticity (punch), randomness in degrees (shake), jump power
    int32_t count = 0;   // vibrato (punch, shake), jumps
    uint32_t seed = 0;
    bool fadeOut = true;
    int32_t intStart = 0, intEnd = 0;
    uint64_t idHash = 0;  // 0: no id

    bool Has(uint32_t f) const { return (flags & f) != 0; }
    static constexpr uint32_t HasCallback(TweenEvent event) { return kHasOnStart << static_cast<int>(event); }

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

    // The getter and setter of a value tween. Which one it holds follows from the record's
    // kind, so the per-frame path reads it unchecked (no tag to load).
    class Access {
    public:
        Access() {}
        ~Access() { Reset(); }
        Access(const Access&) = delete;
        Access& operator=(const Access&) = delete;

        void Set(FloatAccess a) {
            Reset();
            ::new (&f_) FloatAccess(std::move(a));
            type_ = Type::Float;
        }
        void Set(IntAccess a) {
            Reset();
            ::new (&i_) IntAccess(std::move(a));
            type_ = Type::Int;
        }
        void Set(ColorAccess a) {
            Reset();
            ::new (&c_) ColorAccess(std::move(a));
            type_ = Type::Color;
        }
        void Reset() {
            switch (type_) {
                case Type::Float:
                    f_.~FloatAccess();
                    break;
                case Type::Int:
                    i_.~IntAccess();
                    break;
                case Type::Color:
                    c_.~ColorAccess();
                    break;
                case Type::None:
                    break;
            }
            type_ = Type::None;
        }
        FloatAccess& Float() { return f_; }
        IntAccess& Int() { return i_; }
        ColorAccess& Color() { return c_; }

    private:
        enum class Type : uint8_t { None, Float, Int, Color };
        union {
            FloatAccess f_;
            IntAccess i_;
            ColorAccess c_;
        };
        Type type_ = Type::None;
    };

    struct alignas(64) Callbacks {
        Access access;
        TweenCallback on[kTweenEventCount];  // by TweenEvent

        TweenCallback& For(TweenEvent event) { return on[static_cast<int>(event)]; }
        void Clear() {
            access.Reset();
            for (TweenCallback& callback : on) callback = nullptr;
        }
    };
};

static_assert(offsetof(TweenRecord, end) + sizeof(TweenRecord::end) <= 128,
              "what a frame reads must stay within the first two cache lines");

}  // namespace engine
