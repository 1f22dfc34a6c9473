#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

namespace engine {

// Files under the Resources root, addressed by path without extension ("Json/cfg_level").
// A miss is logged and answered with nothing. One per context: the root and what was loaded
// from it (descriptions and clips kept by path, each kind apart) end with the context.
class Resources {
public:
    Resources();

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file for `path` with one of `extensions` (tried in order), or nothing.
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    // Text of "<path>.json" or "<path>.txt".
    static std::optional<std::string> LoadText(std::string_view path);
    // Parsed "<path>.json". A parse error is logged with the file and the error position.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    // What a loader kept for `path` (a T loaded from that resource), or null.
    template <class T>
    static std::shared_ptr<T> Cached(std::string_view path) {
        auto& cache = Current().cache_;
        auto it = cache.find({std::type_index(typeid(T)), std::string(path)});
        if (it == cache.end()) return nullptr;
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(it->second));
    }
    template <class T>
    static void Keep(std::string_view path, std::shared_ptr<T> object) {
        Current().cache_[{std::type_index(typeid(T)), std::string(path)}] = std::move(object);
    }
    // Forgets every kept T, so the next load reads the files again.
    template <class T>
    static void ForgetAll() {
        std::erase_if(Current().cache_,
                      [](const auto& entry) { return entry.first.first == std::type_index(typeid(T)); });
    }

private:
    static Resources& Current() { return Context::Current().Get<Resources>(); }

    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
