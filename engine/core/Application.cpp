#include "engine/core/Application.h"

namespace engine {

int Application::AddPauseListener(PauseListener listener) {
    Application& app = Current();
    int id = app.nextId_++;
    app.listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemovePauseListener(int id) {
    // An owner may outlive the context its listener was added to (an object kept to exit).
    if (!Context::Exists()) return;
    if (Application* app = Context::Current().Find<Application>())
        std::erase_if(app->listeners_, [id](auto& l) { return l.first == id; });
}

void Application::NotifyPaused(bool paused) {
    Application& app = Current();
    if (app.paused_ == paused) return;
    app.paused_ = paused;
    auto listeners = app.listeners_;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(paused);
}

bool Application::IsPaused() {
    return Current().paused_;
}

void Application::SetTargetFrameRate(int fps) {
    Current().targetFps_ = fps > 0 ? fps : 60;
}

int Application::TargetFrameRate() {
    return Current().targetFps_;
}

}  // namespace engine
