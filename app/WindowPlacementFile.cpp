/*
 * Reads and writes the window placement as a small JSON object. Load accepts the four numbers only
 * together: one that is missing, not an integer or out of range rejects the whole file. Save
 * writes the same keys that Load looks up, so a key changed in one must change in the other.
 */
#include "app/WindowPlacementFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/UserPaths.h"
#include "engine/core/Log.h"

using nlohmann::json;

namespace {

bool IntIn(const json& j, const char* key, int low, int high, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Compared at 64 bits, before narrowing: 4294967936 would otherwise wrap to a plausible 640.
    const auto value = it->get<int64_t>();
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::filesystem::path WindowPlacementFile::DefaultFile() {
    return UserPaths::ConfigDir() / "window.json";
}

std::optional<engine::Window::Placement> WindowPlacementFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, tested below.
    const json j = json::parse(text.str(), nullptr, false);
    engine::Window::Placement p;
    // Sizes from a stamp-sized window to a wall of monitors; positions on any sane desktop.
    if (j.is_discarded() || !j.is_object() || !IntIn(j, "width", 120, 16384, p.width) ||
        !IntIn(j, "height", 120, 16384, p.height) || !IntIn(j, "x", -32768, 32768, p.x) ||
        !IntIn(j, "y", -32768, 32768, p.y)) {
        engine::Log::Warning("window placement " + file.string() + " unreadable; using the default");
        return std::nullopt;
    }
    // Optional, unlike the numbers: missing or not a boolean, it reads as false.
    auto fullscreen = j.find("fullscreen");
    p.fullscreen = fullscreen != j.end() && fullscreen->is_boolean() && fullscreen->get<bool>();
    return p;
}

bool WindowPlacementFile::Save(const std::filesystem::path& file,
                               const engine::Window::Placement& placement) {
    std::error_code ec;
    // An error here is not checked; if the folder is unavailable, opening the temporary file fails
    // and is reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    const json j = {{"x", placement.x},
                    {"y", placement.y},
                    {"width", placement.width},
                    {"height", placement.height},
                    {"fullscreen", placement.fullscreen}};
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump() << '\n';
        // Flushing brings out a failed open or write, such as a full disk, while the old file is
        // still in place.
        if (!out.flush()) {
            engine::Log::Warning("cannot write the window placement " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        engine::Log::Warning("cannot write the window placement " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}
