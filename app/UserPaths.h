#pragma once

#include <filesystem>

// Where the game keeps its files, after the XDG base-directory rules.
class UserPaths {
public:
    // $XDG_DATA_HOME/letterfall (default ~/.local/share/letterfall)
    static std::filesystem::path DataDir();
    // $XDG_STATE_HOME/letterfall (default ~/.local/state/letterfall)
    static std::filesystem::path StateDir();
    // $XDG_CONFIG_HOME/letterfall (default ~/.config/letterfall)
    static std::filesystem::path ConfigDir();

    static std::filesystem::path DefaultSaveFile() { return DataDir() / "save.db"; }
    static std::filesystem::path DefaultSettingsFile() { return ConfigDir() / "settings.json"; }
};
