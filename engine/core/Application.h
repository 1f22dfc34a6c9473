#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

// Application-level notifications, one set per context: the window losing focus or being
// minimised pauses the game, getting it back resumes it (the game schedules reminders and
// pauses music on these).
class Application {
public:
    using PauseListener = std::function<void(bool paused)>;

    static int AddPauseListener(PauseListener listener);
    static void RemovePauseListener(int id);
    // Called by the window layer; repeated notifications of the same state are dropped.
    static void NotifyPaused(bool paused);
    static bool IsPaused();

    // Target frame rate (the headless loop always runs 60 Hz of game time).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

private:
    static Application& Current() { return Context::Current().Get<Application>(); }

    std::vector<std::pair<int, PauseListener>> listeners_;
    int nextId_ = 1;
    bool paused_ = false;
    int targetFps_ = 60;
};

}  // namespace engine
