/*
 * Opens an SDL window with its renderer, handles its events and reads frames back. Open starts
 * video, creates the window, picks a renderer with a software fallback and publishes the output
 * size to Screen; the destructor releases renderer, window and video in that order. PollEvents
 * brings the focus, quit and size state up to date before passing events on. TrackPlacement
 * remembers the last ordinary windowed position and size in normal_, which SetFullscreen uses to
 * come back and GetPlacement reports.
 */
#include "engine/render/Window.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RendererRegistry.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

SDL_Renderer* MakeRenderer(SDL_Window* window, Uint32 flags, std::string& name, bool& accelerated) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    name = info.name ? info.name : "?";
    accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return r;
}

// A remembered position is used only while part of the window's top edge is on a display
// (a monitor may have been unplugged since).
bool OnSomeDisplay(int x, int y, int width) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const bool rows = y >= bounds.y && y < bounds.y + bounds.h;
        // More than 40 pixels of the width must overlap the display. On one spanning 0 to 1920, a
        // 400-pixel window at x -350 passes with 50 showing, while at x -370 only 30 show and it
        // fails.
        const bool columns = x + width > bounds.x + 40 && x < bounds.x + bounds.w - 40;
        if (rows && columns) return true;
    }
    return false;
}

}  // namespace

// Each early return destroys w, and the destructor releases just what was set by then, so the
// failure paths need no cleanup of their own.
std::unique_ptr<Window> Window::Open(const Options& options) {
    std::unique_ptr<Window> w(new Window());
    w->headless_ = options.headless;
    if (options.headless) {
        // SDL reads the driver hint when video starts, so a driver that is already running stays
        // in use.
        if (SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0)
            Log::Warning(std::string("headless window on the already started video driver ") +
                         SDL_GetCurrentVideoDriver());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A headless window is never shown: without this the offscreen driver backs the
        // software renderer's window surface with an OpenGL context, loading a whole GL stack
        // (some 70 MiB resident) for frames nobody sees. Windowed play keeps the default.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        // Undoes the setting that a headless window opened earlier in the same process may have
        // left behind.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after the start succeeded, so the destructor's quit matches one start.
    w->videoStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (!options.headless && options.x && options.y && OnSomeDisplay(*options.x, *options.y, options.width)) {
        x = *options.x;
        y = *options.y;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!w->window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }

    RendererKind kind = options.renderer;
    if (kind == RendererKind::Auto)
        kind = options.headless ? RendererKind::Software : RendererKind::Accelerated;
    if (kind == RendererKind::Accelerated) {
        Uint32 accel = SDL_RENDERER_ACCELERATED;
        if (options.vsync && !options.headless) accel |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer_ = MakeRenderer(w->window_, accel, w->rendererName_, w->accelerated_);
        if (!w->renderer_)
            Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                         "), drawing in software");
    }
    if (!w->renderer_)
        w->renderer_ = MakeRenderer(w->window_, SDL_RENDERER_SOFTWARE, w->rendererName_, w->accelerated_);
    if (!w->renderer_) {
        Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    RendererRegistry::Register(w->renderer_);
    Log::Info("renderer: " + w->rendererName_ + (w->accelerated_ ? " (accelerated)" : " (software)") +
              (options.headless ? ", headless" : ""));
    // Records the starting placement before fullscreen hides it. Both this call and SetFullscreen
    // may raise placementChanged_, so it is cleared afterwards and opening the window does not
    // count as a change.
    w->TrackPlacement();
    if (options.fullscreen && !options.headless) w->SetFullscreen(true);
    w->placementChanged_ = false;
    w->UpdateScreen();
    return w;
}

Window::~Window() {
    if (renderer_) {
        // Unregistered first: SDL_DestroyRenderer frees the renderer's textures, and Texture and
        // TextRenderer ask the registry whether a renderer is live before destroying theirs.
        RendererRegistry::Unregister(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        Screen::SetWindowPixels({0, 0});
    }
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::PixelSize() const {
    int w = 0, h = 0;
    // Output pixels, which can differ from the window size on high-density displays; without a
    // renderer the result is 0 x 0.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::UpdateScreen() {
    Screen::SetWindowPixels(PixelSize());
}

void Window::UpdatePause() {
    // A headless window has no user to look away; the game must not pause under CI.
    if (!headless_) Application::NotifyPaused(!focused_ || minimised_);
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            TrackPlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
            TrackPlacement();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximising also ends a minimised state. The placement is not tracked in this case, so
        // normal_ keeps the earlier size.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            UpdateScreen();
            UpdatePause();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quitRequested_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_))
            HandleWindowEvent(e.window);
        // The sink gets the events handled above as well, and sees this window's state already
        // updated.
        if (sink) sink(e);
    }
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Done at once, without waiting for the resize event, so canvas conversions right after the
    // call use the new size.
    UpdateScreen();
    TrackPlacement();
}

void Window::SetFullscreen(bool on) {
    if (headless_ || on == IsFullscreen()) return;
    // Saves the windowed placement while it can still be read; when leaving fullscreen this does
    // nothing.
    TrackPlacement();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // Back to the window it was: not every window manager (nor none at all) restores it.
    if (!on && normal_.width > 0 && normal_.height > 0) {
        SDL_SetWindowSize(window_, normal_.width, normal_.height);
        SDL_SetWindowPosition(window_, normal_.x, normal_.y);
    }
    // TrackPlacement compares position and size only, so the change of mode is flagged here.
    placementChanged_ = true;
    UpdateScreen();
    Log::Info(on ? "fullscreen" : "windowed");
}

bool Window::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers both kinds of
    // fullscreen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::TrackPlacement() {
    if (headless_ || !window_ || IsFullscreen()) return;
    // A maximised or minimised window keeps the size it will come back to.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    Placement now;
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.width, &now.height);
    if (now.x != normal_.x || now.y != normal_.y || now.width != normal_.width ||
        now.height != normal_.height)
        placementChanged_ = true;
    normal_ = now;
}

Window::Placement Window::GetPlacement() const {
    // While fullscreen, position and size are still those of the window to return to.
    Placement p = normal_;
    p.fullscreen = IsFullscreen();
    return p;
}

// Reading clears the flag, so only one caller learns of a change, and several changes between two
// calls are reported as one.
bool Window::TakePlacementChanged() {
    const bool changed = placementChanged_;
    placementChanged_ = false;
    return changed;
}

void Window::Present() {
    SDL_RenderPresent(renderer_);
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = height = 0;
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // Four bytes per pixel with no row padding: 720 x 1280 takes 3,686,400 bytes. Widening the
    // first factor keeps the product out of int arithmetic.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool Window::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("screenshot " + path + " not written");
        return false;
    }
    // The surface borrows `pixels` instead of copying them, so the vector must outlive it;
    // SDL_FreeSurface leaves that memory alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("screenshot " + path + " not written: " + SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("screenshot " + path + " not written: " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot written: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace engine
