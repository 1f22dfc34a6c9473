#pragma once

#include <cstdint>

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to one pooled tween (or to a sequence seen as a tween). Default-constructed it
// refers to nothing. Tweens start playing on creation and are recycled when they complete.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

private:
    friend class Tweens;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : TweenHandle(index, generation) {}
};

}  // namespace engine
