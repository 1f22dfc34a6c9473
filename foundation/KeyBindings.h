#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/input/Keyboard.h"

// Keys that press buttons of a screen while it is shown (Enter plays on the map). A press is
// a click through the event system, so a covered or disabled button ignores its key as it
// would ignore a tap.
class KeyBindings : public engine::ComponentOf<KeyBindings> {
public:
    static constexpr int kPriority = 0;

    std::vector<std::pair<SDL_Keycode, engine::Handle<engine::Node>>> ltBindings;

    void Bind(SDL_Keycode key, engine::Node* button) { ltBindings.emplace_back(key, button); }
    bool HandleKey(const engine::KeyEvent& event);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};
