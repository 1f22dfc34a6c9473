#pragma once

#include <functional>
#include <string>

namespace engine {

// Application-level notifications: the window losing focus or being minimised pauses the
// game, getting it back resumes it (the game schedules reminders and pauses music on these).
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

    static void ResetForTests();
};

}  // namespace engine
