#pragma once

#include <cstdint>
#include <memory>

#include "app/GameContext.h"

#include "app/CommandLine.h"

namespace engine {
class Window;
class Renderer;
}  // namespace engine
class Driver;

// Owns one run of the game: applies the flags, opens the save and the window, builds the
// first screen and runs the main loop (real time in a window, 60 Hz of game time headless).
class GameApp {
public:
    explicit GameApp(CommandLine commandLine);
    ~GameApp();
    // The process exit code.
    int Run();

private:
    bool Configure();
    bool OpenWindow();
    // The first screen; false when the content cannot be loaded (reported).
    bool BuildFirstScreen();
    // Start-up found broken content (now or since the last call): its one line is printed.
    bool StartUpFailed() const;
    // The map authoring tool instead of the game; false when the map cannot be read (reported).
    bool BuildMapEditor(int mapId);
    int RunWindowed();
    int RunHeadless(double seconds);
    int RunDriver();
    // Plays `levels` levels with the bot; the exit code says whether all were won.
    int RunAutoplay(int levels);
    // Draws the current frame and writes it as a PNG.
    bool Screenshot(const std::string& file, std::string& error);
    // The window's own keys: F11 fullscreen, F12 screenshot. True when it took the key.
    bool HandleKey(int sdlKey);
    // Window events to the keys and the pointer; returns the real time since the last call.
    float PumpWindow();

    CommandLine cl_;
    // First member: the game's state outlives the window and the renderer drawn from it.
    GameContext context_{GameContext::Storage::UserFolders};
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    uint64_t lastCounter_ = 0;
};
