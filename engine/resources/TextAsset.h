#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A text file under the Resources root, addressed by its path without extension
// ("Tutorials/Level1"). Content refers to it by that path; the text is read when the asset
// is loaded and shared by its copies.
class TextAsset {
public:
    TextAsset() = default;
    // Reads "<path>.json" or "<path>.txt"; a missing file is logged and gives an asset
    // without text.
    static TextAsset Load(std::string_view path);
    // An asset holding `text` as if read from `path` (content made in code, and tests).
    static TextAsset FromText(std::string path, std::string text);

    const std::string& Path() const { return path_; }
    bool HasText() const { return text_ != nullptr; }
    // Empty without a file.
    const std::string& Text() const;

private:
    std::string path_;
    std::shared_ptr<const std::string> text_;
};

// Stored as its path.
void to_json(nlohmann::json& j, const TextAsset& asset);
void from_json(const nlohmann::json& j, TextAsset& asset);

}  // namespace engine
