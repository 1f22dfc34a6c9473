#pragma once

#include <string_view>

#include "engine/core/Context.h"
#include "engine/core/Math.h"

namespace engine {

// Per-frame input axes, read by components in their Update; one per context. "Mouse
// ScrollWheel" is the wheel turned since the previous frame, 0.1 per notch, positive away
// from the user.
class Input {
public:
    static constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";
    static constexpr float kAxisPerNotch = 0.1f;

    // Unknown axes read 0.
    static float GetAxis(std::string_view name);

    // Called by the event system for each wheel event; counts from the next frame on.
    static void AddWheel(Vec2 notches);
    // Called by the runtime at the start of every frame: what arrived since becomes current.
    static void BeginFrame();

private:
    static Input& Current() { return Context::Current().Get<Input>(); }

    float pendingWheel_ = 0;
    float wheel_ = 0;
};

}  // namespace engine
