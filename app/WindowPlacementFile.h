#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/Window.h"

// The window's size, position and fullscreen state, kept between runs in "window.json" in the
// settings folder. A missing or unreadable file, or numbers out of reason, read as none: the
// window then opens at its default size, centred.
class WindowPlacementFile {
public:
    static std::filesystem::path DefaultFile();
    static std::optional<engine::Window::Placement> Load(const std::filesystem::path& file);
    // Written to a temporary file and renamed over the old one, so a kill never leaves half a
    // file. False (logged) when it cannot be written.
    static bool Save(const std::filesystem::path& file, const engine::Window::Placement& placement);
};
