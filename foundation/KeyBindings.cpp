/*
 * Turns key presses into button clicks through a keyboard listener that exists only between
 * OnEnable and OnDisable.
 */
#include "foundation/KeyBindings.h"

#include "engine/input/EventSystem.h"

void KeyBindings::RemapRefs(const engine::RefMap& map) {
    for (auto& binding : ltBindings) map.Remap(binding.second);
}

void KeyBindings::OnEnable() {
    engine::Handle<KeyBindings> self(this);
    listener_ = engine::Keyboard::Instance().AddListener(kPriority, [self](const engine::KeyEvent& e) {
        KeyBindings* bindings = self.Get();
        return bindings && bindings->HandleKey(e);
    });
}

void KeyBindings::OnDisable() {
    engine::Keyboard::Instance().RemoveListener(listener_);
    listener_ = 0;
}

bool KeyBindings::HandleKey(const engine::KeyEvent& event) {
    // The first matching binding decides, even when its click returns false; a Return binding also
    // answers to the keypad's Enter, but not the reverse.
    for (auto& [key, button] : ltBindings)
        if (key == event.key || (key == SDLK_RETURN && event.key == SDLK_KP_ENTER))
            return engine::EventSystem::Instance().ClickNode(button.Get());
    return false;
}
