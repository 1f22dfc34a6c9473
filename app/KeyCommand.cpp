/*
 * Adds the driver's "key" command, which turns a request into a list of key codes, presses them
 * one by one with a game frame after each, and answers which presses were taken and how the typing
 * stands afterwards.
 */
#include "app/KeyCommand.h"

#include <optional>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/core/Runtime.h"
#include "engine/input/Keyboard.h"
#include "startup/Global.h"
#include "wordplay/GameBase.h"
#include "wordplay/KeyTyping.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// One command presses at most this many keys, so a runaway script cannot stall the driver.
constexpr size_t kMaxPresses = 1000;

// The keys a request names, in order, or the error to answer.
std::optional<json> KeysOf(const json& r, std::vector<SDL_Keycode>& keys) {
    auto add = [&keys](const std::string& name) {
        auto key = engine::Keyboard::KeyFromName(name);
        if (!key) return false;
        keys.push_back(*key);
        return true;
    };
    // The first field present decides: with both "key" and "text" given, "text" is ignored.
    if (auto it = r.find("key"); it != r.end()) {
        if (!it->is_string() || !add(it->get<std::string>())) return Driver::Error("unknown key");
    } else if (auto text = r.find("text"); text != r.end()) {
        if (!text->is_string()) return Driver::Error("\"text\" must be a text");
        for (char c : text->get<std::string>()) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return Driver::Error("\"text\" takes the letters A-Z only");
            add(std::string(1, c));
        }
    } else if (auto list = r.find("keys"); list != r.end() && list->is_array()) {
        for (auto& k : *list)
            if (!k.is_string() || !add(k.get<std::string>())) return Driver::Error("unknown key in \"keys\"");
    } else {
        return Driver::Error("key needs \"key\", \"text\" or \"keys\"");
    }
    // Checked before the first press, so a request that is too long, like one with a bad name,
    // presses nothing.
    if (keys.size() > kMaxPresses) return Driver::Error("at most 1000 keys at a time");
    return std::nullopt;
}

json KeyCommand(const json& r) {
    std::vector<SDL_Keycode> keys;
    if (auto error = KeysOf(r, keys)) return *error;
    json taken = json::array();
    for (SDL_Keycode key : keys) {
        taken.push_back(engine::Keyboard::Instance().Press(engine::KeyEvent{key, false}));
        // A tick per key gives the game a frame before the next one arrives; the text "CAT" runs
        // three frames, 0.05 s of game time.
        engine::Runtime::Instance().Tick(kFrame);
    }
    json answer = {{"ok", true}, {"taken", taken}};
    // Looked up after the ticks, since they may change the running game; with no game, or no
    // KeyTyping on its node, the answer leaves out "typed" and "pending".
    GameBase* game = Global::pMain().Get();
    if (KeyTyping* typing = game ? game->GetNode()->GetComponent<KeyTyping>() : nullptr) {
        answer["typed"] = typing->Typed();
        answer["pending"] = typing->Pending();
    }
    return answer;
}

}  // namespace

void RegisterKeyCommand(Driver& driver) {
    driver.AddCommand("key", KeyCommand);
}
