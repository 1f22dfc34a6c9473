#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

// How a tween repeats: Restart jumps back to the start, Yoyo plays back and forth,
// Incremental continues from where the previous loop ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Which clock drives a tween: the frame's scaled time, the frame's real time, or the physics
// step (0.02 s per step, in the FixedStep phase).
enum class UpdateMode : uint8_t { Normal, Unscaled, Fixed };

using TweenCallback = InlineFunction<void()>;
using FloatGetter = InlineFunction<float()>;
using FloatSetter = InlineFunction<void(float)>;
using IntGetter = InlineFunction<int()>;
using IntSetter = InlineFunction<void(int)>;
using ColorGetter = InlineFunction<Color()>;
using ColorSetter = InlineFunction<void(Color)>;

}  // namespace engine
