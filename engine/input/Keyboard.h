#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"

union SDL_Event;

namespace engine {

// One key press, as the game sees it: the key (an SDL key code, so letters follow the
// keyboard layout) and whether it came from a real keyboard or was injected.
struct KeyEvent {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool fromDevice = false;
    // The key as an upper-case letter A-Z, or 0.
    char Letter() const;
};

// Routes key presses to listeners, highest priority first, then the latest added first, until
// one takes the press. Real key-downs (auto-repeat included, so a held Backspace keeps
// deleting) and injected presses (tests, the automation driver) take the same path.
class Keyboard {
public:
    // Returns true when it took the press.
    using Listener = std::function<bool(const KeyEvent&)>;

    // The current context's keyboard.
    static Keyboard& Instance() { return Context::Current().Get<Keyboard>(); }
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Returns an id for RemoveListener.
    int AddListener(int priority, Listener listener);
    void RemoveListener(int id);

    // Window events: key-downs are delivered; anything else is ignored.
    void HandleSdlEvent(const SDL_Event& event);
    // Delivers one press; true when a listener took it.
    bool Press(const KeyEvent& event);

    // Whether a real keyboard has been used in this run (a phone never shows key hints).
    bool DeviceUsed() const { return deviceUsed_; }
    // Counts every delivered press, so views can notice new input without a callback.
    uint64_t PressCount() const { return pressCount_; }

    // "A", "Backspace", "Escape", "Return", "F11", ... (SDL's key names, any case); none for
    // an unknown name.
    static std::optional<SDL_Keycode> KeyFromName(std::string_view name);

private:
    struct Entry {
        int id;
        int priority;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
    bool deviceUsed_ = false;
    uint64_t pressCount_ = 0;
};

}  // namespace engine
