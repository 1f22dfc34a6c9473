#pragma once

#include <cstdint>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one
// tween. Entries are added before the sequence first plays (it starts on the next update);
// an added tween belongs to the sequence from then on and cannot be controlled on its own.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last appended or inserted entry.
    Sequence& Join(Tween tween);
    // At `at` seconds on the timeline.
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float at, TweenCallback callback);

    operator Tween() const { return Tween(index_, generation_); }

private:
    friend class Tweens;
    Sequence(uint32_t index, uint32_t generation) : TweenHandle(index, generation) {}
};

}  // namespace engine
