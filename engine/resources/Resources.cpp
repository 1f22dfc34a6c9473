/*
 * Turns extensionless resource paths into files under the current context's root and reads them.
 * LoadJson builds on LoadText, which builds on Locate, so the path check in SafeRelative applies
 * to all three. Failure at any step comes back as nullopt; Locate itself logs nothing, while the
 * two loaders do.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool SafeRelative(std::string_view path) {
    // Resource paths come from content files: never let one climb out of the root.
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path components, so "Json/../x" is refused while "a..b" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

#ifdef LETTERFALL_RESOURCES_DIR
Resources::Resources() : root_(LETTERFALL_RESOURCES_DIR) {}
#else
Resources::Resources() : root_("Resources") {}
#endif

void Resources::SetRoot(std::filesystem::path root) {
    Current().root_ = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return Current().root_;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    // The extension is appended, not substituted: "cfg.v2" becomes "cfg.v2.json". The first match
    // wins, so LoadText prefers .json over .txt.
    for (auto ext : extensions) {
        std::filesystem::path file = Root() / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Locate(path, {".json", ".txt"});
    if (!file) {
        Log::Warning("Resources: no text resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Warning("Resources: cannot read " + file->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Resources: \"" + std::string(path) + "\" is not valid JSON");
        return std::nullopt;
    }
    return json;
}

}  // namespace engine
