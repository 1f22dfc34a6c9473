#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Node;
class CanvasGroup;

// Factories and global controls of the tween library. Every tween starts playing on creation
// (its start values are captured when it actually starts: after its delay, or when its
// sequence reaches it) and is recycled when it completes. Tweens run after the frame's
// Update with scaled time unless told otherwise (SetUpdate). A null target yields an inactive
// handle.
class Tweens {
public:
    // ---- transforms (local canvas units; rotation about z in degrees)
    static Tween LocalMove(Node* node, Vec3 to, float duration);
    static Tween Move(Node* node, Vec3 worldTo, float duration);
    static Tween AnchorMove(Node* node, Vec2 to, float duration);
    static Tween Scale(Node* node, Vec3 to, float duration);
    static Tween Scale(Node* node, float to, float duration);
    static Tween Rotate(Node* node, float degrees, float duration);
    // Arcs to `to` (local) in `jumps` hops of height `jumpPower`.
    static Tween Jump(Node* node, Vec3 to, float jumpPower, int jumps, float duration);
    // Adds `by` to the scale over time; several on one node add up.
    static Tween BlendableScaleBy(Node* node, Vec3 by, float duration);

    // ---- effects: they end where they started
    // vibrato: oscillations per second; elasticity 0..1: how far it swings back past the start.
    static Tween PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(Node* node, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // randomness: degrees of variation in each change of direction.
    static Tween ShakePosition(Node* node, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // ---- opacity and values
    static Tween Fade(CanvasGroup* group, float to, float duration);
    static Tween Float(FloatGetter getter, FloatSetter setter, float to, float duration,
                       TweenTarget target = {});
    static Tween Int(IntGetter getter, IntSetter setter, int to, float duration, TweenTarget target = {});
    static Tween ColorTo(ColorGetter getter, ColorSetter setter, Color to, float duration,
                         TweenTarget target = {});
    // Only the alpha channel of a colour.
    static Tween AlphaTo(ColorGetter getter, ColorSetter setter, float to, float duration,
                         TweenTarget target = {});
    // A value that lives in the tween itself, handed to `onValue` on every update.
    static Tween VirtualFloat(float from, float to, float duration, FloatSetter onValue);
    static Tween VirtualInt(int from, int to, float duration, IntSetter onValue);
    // Nothing but time: pair it with OnComplete.
    static Tween Delay(float duration);

    static Sequence NewSequence();

    // ---- every top-level tween (entries of sequences go with their sequence)
    static int KillById(std::string_view id, bool complete = false);
    static int KillByTarget(TweenTarget target, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    static bool IsTweening(TweenTarget target);
    static size_t ActiveCount();

    // Grows the pool up front so that later tweens allocate nothing.
    static void Reserve(size_t capacity);
    static size_t Capacity();

private:
    static Tween HandleOf(int32_t index);
};

}  // namespace engine
