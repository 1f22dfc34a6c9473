#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The game's window and its SDL renderer. A normal window is portrait and resizable (the
// canvas is letterboxed into it with black bars); a headless one uses SDL's "offscreen"
// video driver, so tests, CI and the automation driver render real frames with no display.
// The window keeps Screen's pixel size current and turns focus loss and minimising into
// Application pause notifications.
class Window {
public:
    enum class RendererKind { Auto, Accelerated, Software };

    struct Options {
        std::string title = "Letterfall";
        int width = 450;
        int height = 800;
        bool headless = false;
        // Auto is accelerated with a software fallback for a window, software when headless.
        RendererKind renderer = RendererKind::Auto;
        bool vsync = true;  // ignored when headless
        // Where a window opens (centred when unset or off every display) and whether it
        // opens fullscreen; ignored when headless.
        std::optional<int> x, y;
        bool fullscreen = false;

        static Options Headless() {
            Options o;
            o.width = 720;
            o.height = 1280;
            o.headless = true;
            return o;
        }
    };

    // nullptr (with the reason logged) when SDL cannot make the window or any renderer.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* SdlWindow() const { return window_; }
    SDL_Renderer* SdlRenderer() const { return renderer_; }
    bool IsHeadless() const { return headless_; }
    bool IsAccelerated() const { return accelerated_; }
    // The SDL render driver in use ("software", "opengl", ...).
    const std::string& RendererName() const { return rendererName_; }
    // The renderer's output size in pixels.
    Vec2 PixelSize() const;

    // Drains SDL's event queue. Window events update this window's state first; then every
    // event, window events included, goes to `sink` (which may be empty) for input mapping.
    void PollEvents(const std::function<void(const SDL_Event&)>& sink);
    bool QuitRequested() const { return quitRequested_; }
    bool HasFocus() const { return focused_; }
    bool IsMinimised() const { return minimised_; }
    // Resizes the window (tests use it to check letterboxing); Screen follows at once.
    void SetSize(int width, int height);

    // Fullscreen on the window's display (at the desktop's resolution, the canvas letterboxed
    // into it), or back to the window it was.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // The window's place to remember: position and size of the normal window (also while
    // fullscreen), and whether it is fullscreen.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool fullscreen = false;
    };
    Placement GetPlacement() const;
    // Whether the placement changed since the last call (moved, resized, fullscreen).
    bool TakePlacementChanged();

    void Present();
    // Reads the frame drawn so far (call between Renderer::Draw and Present) as RGBA bytes.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the frame drawn so far as a PNG. False, with a log line, when reading the
    // pixels or writing the file fails.
    bool SaveScreenshot(const std::string& path) const;

private:
    Window() = default;
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void UpdateScreen();
    void UpdatePause();
    // Notes the normal window's geometry while it is not fullscreen.
    void TrackPlacement();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool headless_ = false;
    bool accelerated_ = false;
    bool quitRequested_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool videoStarted_ = false;
    Placement normal_;
    bool placementChanged_ = false;
};

}  // namespace engine
