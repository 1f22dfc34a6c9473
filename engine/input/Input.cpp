#include "engine/input/Input.h"

namespace engine {

float Input::GetAxis(std::string_view name) {
    if (name == kMouseScrollWheel) return s_wheel;
    return 0;
}

void Input::AddWheel(Vec2 notches) {
    s_pendingWheel += notches.y * kAxisPerNotch;
}

void Input::BeginFrame() {
    s_wheel = s_pendingWheel;
    s_pendingWheel = 0;
}

void Input::ResetForTests() {
    s_pendingWheel = 0;
    s_wheel = 0;
}

}  // namespace engine
