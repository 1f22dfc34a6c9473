#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Files under the Resources root, addressed by path without extension ("Json/cfg_level").
// A miss is logged and answered with nothing.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file for `path` with one of `extensions` (tried in order), or nothing.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    // Text of "<path>.json" or "<path>.txt".
    static std::optional<std::string> LoadText(std::string_view path);
    // Parsed "<path>.json". A parse error is logged with the file and the error position.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    static void ResetForTests();
};

}  // namespace engine
