/*
 * Couples a resource path with its shared, immutable text, and stores only the path in JSON, so
 * reading back loads the file again.
 */
#include "engine/resources/TextAsset.h"

#include "engine/resources/Resources.h"

namespace engine {

TextAsset TextAsset::Load(std::string_view path) {
    TextAsset asset;
    asset.path_ = std::string(path);
    // On a miss text_ stays null while the path is kept, so the asset still serialises to the same
    // reference.
    if (auto text = Resources::LoadText(path))
        asset.text_ = std::make_shared<const std::string>(std::move(*text));
    return asset;
}

TextAsset TextAsset::FromText(std::string path, std::string text) {
    TextAsset asset;
    asset.path_ = std::move(path);
    asset.text_ = std::make_shared<const std::string>(std::move(text));
    return asset;
}

const std::string& TextAsset::Text() const {
    static const std::string kNone;
    return text_ ? *text_ : kNone;
}

void to_json(nlohmann::json& j, const TextAsset& asset) {
    j = asset.Path();
}

void from_json(const nlohmann::json& j, TextAsset& asset) {
    asset = TextAsset::Load(j.get<std::string>());
}

}  // namespace engine
