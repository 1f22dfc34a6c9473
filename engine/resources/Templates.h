#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

class Node;

// Screen and dialog templates: builder functions registered by resource path ("Prefab/X").
// The first path segment matches case-insensitively ("prefab/X" finds "Prefab/X"). One
// registry per context: the game registers its templates when its context is made.
class Templates {
public:
    using Builder = std::function<std::shared_ptr<Node>()>;

    static void Register(std::string_view path, Builder builder);
    static bool Has(std::string_view path);
    // A new detached tree built from the template, or nullptr (logged) when none is registered.
    static std::shared_ptr<Node> Build(std::string_view path);
    static void Unregister(std::string_view path);
    // Every registered path (normalised), sorted; for tools that build every template.
    static std::vector<std::string> Paths();

    // Key used for lookups: the path with its first segment in lower case.
    static std::string NormalisePath(std::string_view path);

private:
    static std::unordered_map<std::string, Builder>& Registry() {
        return Context::Current().Get<Templates>().builders_;
    }

    std::unordered_map<std::string, Builder> builders_;
};

}  // namespace engine
