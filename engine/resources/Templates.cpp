/*
 * Keeps builder functions in the current context's registry and runs one on request. Register,
 * Has, Unregister and Build all pass their path through NormalisePath, so they agree on the key
 * whatever the case of the first segment.
 */
#include "engine/resources/Templates.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
std::string Templates::NormalisePath(std::string_view path) {
    std::string key(path);
    size_t slash = key.find('/');
    // Without a slash the whole path counts as the first segment. "Prefab/Shop" becomes
    // "prefab/Shop", and "Shop" becomes "shop".
    size_t end = slash == std::string::npos ? key.size() : slash;
    for (size_t i = 0; i < end; ++i)
        key[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[i])));
    return key;
}

void Templates::Register(std::string_view path, Builder builder) {
    // A second registration under the same key replaces the first builder.
    Registry()[NormalisePath(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) {
    return Registry().count(NormalisePath(path)) != 0;
}

void Templates::Unregister(std::string_view path) {
    Registry().erase(NormalisePath(path));
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, builder] : Registry()) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<Node> Templates::Build(std::string_view path) {
    auto it = Registry().find(NormalisePath(path));
    if (it == Registry().end()) {
        Log::Error("Templates: no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto node = it->second();
    if (!node) Log::Error("Templates: template \"" + std::string(path) + "\" built nothing");
    return node;
}

}  // namespace engine
