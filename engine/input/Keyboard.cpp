#include "engine/input/Keyboard.h"

#include <algorithm>

namespace engine {

char KeyEvent::Letter() const {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>('A' + (key - SDLK_a));
    return 0;
}

int Keyboard::AddListener(int priority, Listener listener) {
    if (!listener) return 0;
    int id = nextId_++;
    // Kept in call order: higher priority first, and within one priority the latest first.
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [priority](const Entry& e) { return e.priority <= priority; });
    entries_.insert(at, Entry{id, priority, std::move(listener)});
    return id;
}

void Keyboard::RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Keyboard::HandleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return;
    deviceUsed_ = true;
    Press(KeyEvent{event.key.keysym.sym, true});
}

bool Keyboard::Press(const KeyEvent& event) {
    ++pressCount_;
    // A listener may add or remove listeners (a dialog closing, a screen opening): walk a copy
    // of the ids and skip those removed meanwhile. Presses are rare; the copy is cheap.
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (auto& e : entries_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        Listener listener = it->listener;  // the entry may go while it runs
        if (listener(event)) return true;
    }
    return false;
}

std::optional<SDL_Keycode> Keyboard::KeyFromName(std::string_view name) {
    if (name.empty() || name.size() > 32) return std::nullopt;
    std::string text(name);
    SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return key;
}

}  // namespace engine
