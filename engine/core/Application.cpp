#include "engine/core/Application.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct AppState {
    std::vector<std::pair<int, Application::PauseListener>> listeners;
    int nextId = 1;
    bool paused = false;
    int targetFps = 60;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

int Application::AddPauseListener(PauseListener listener) {
    int id = State().nextId++;
    State().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemovePauseListener(int id) {
    std::erase_if(State().listeners, [id](auto& l) { return l.first == id; });
}

void Application::NotifyPaused(bool paused) {
    if (State().paused == paused) return;
    State().paused = paused;
    auto listeners = State().listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(paused);
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::SetTargetFrameRate(int fps) {
    State().targetFps = fps > 0 ? fps : 60;
}
int Application::TargetFrameRate() {
    return State().targetFps;
}

void Application::ResetForTests() {
    State() = AppState{};
}

}  // namespace engine
