/*
 * Wheel notches add up in a pending total that BeginFrame publishes and clears, so reads between
 * two BeginFrame calls agree.
 */
#include "engine/input/Input.h"

namespace engine {

float Input::GetAxis(std::string_view name) {
    if (name == kMouseScrollWheel) return Current().wheel_;
    return 0;
}

void Input::AddWheel(Vec2 notches) {
    Current().pendingWheel_ += notches.y * kAxisPerNotch;
}

void Input::BeginFrame() {
    Input& input = Current();
    input.wheel_ = input.pendingWheel_;
    input.pendingWheel_ = 0;
}

}  // namespace engine
