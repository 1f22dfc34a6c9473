/*
 * Takes each base folder from its XDG variable, or else from a default under HOME, and appends the
 * game's own folder name.
 */
#include "app/UserPaths.h"

#include <cstdlib>

namespace {

std::filesystem::path Base(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // The XDG rules ignore relative values.
    if (value && *value == '/') return value;
    const char* home = std::getenv("HOME");
    // Without HOME the path is relative to the working directory: ./.local/share.
    std::filesystem::path base = home && *home ? home : ".";
    return base / fallbackUnderHome;
}

}  // namespace

std::filesystem::path UserPaths::DataDir() {
    return Base("XDG_DATA_HOME", ".local/share") / "letterfall";
}
std::filesystem::path UserPaths::StateDir() {
    return Base("XDG_STATE_HOME", ".local/state") / "letterfall";
}
std::filesystem::path UserPaths::ConfigDir() {
    return Base("XDG_CONFIG_HOME", ".config") / "letterfall";
}
