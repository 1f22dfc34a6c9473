/*
 * Turns resource paths into nodes, sprites and atlases. LoadNode builds a template and hangs it on
 * the runtime root. Single sprites and atlases are kept in two separate maps of the context's
 * Caches: LoadSprite fills one, LoadAtlas fills the other with what ReadAtlas returns, and atlas
 * lookups end in SpriteFormAtlas, which searches by name. CheckAtlas inspects the files of a sheet
 * and leaves the caches alone.
 */
#include "foundation/LoadMgr.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/PngFile.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

namespace {

// Gives "Theme1" for "Background/Theme1", the whole path when there is no slash, and an empty
// string when the path ends in one.
std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A missing key or a value that is not an integer (12.0 included) reads as 0, so an odd index
// entry does not throw.
int IntField(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

engine::Node* LoadMgr::LoadNode(std::string_view s_file) {
    if (!engine::Templates::Has(s_file)) {
        engine::Log::Error("load res error file:" + std::string(s_file));
        return nullptr;
    }
    auto tree = engine::Templates::Build(s_file);
    if (!tree) return nullptr;
    // Named before it is parented, because joining the scene wakes the components, which then
    // already see the final name.
    tree->SetName(LastSegment(s_file) + "(Clone)");
    tree->SetParent(engine::Runtime::Instance().Root(), false);
    return tree.get();
}

std::shared_ptr<engine::Sprite> LoadMgr::LoadSprite(std::string_view s_file) {
    // Only successful loads are stored, so a missing picture is searched for and logged again on
    // each call.
    if (auto it = S().s_sprites.find(s_file); it != S().s_sprites.end()) return it->second;
    auto file = engine::Resources::Locate(s_file, {".png"});
    std::shared_ptr<engine::Texture> texture = file ? engine::Texture::LoadFile(file->string()) : nullptr;
    if (!texture) {
        engine::Log::Error("load texture2d error file:" + std::string(s_file));
        return nullptr;
    }
    auto sprite = engine::Sprite::FromTexture(std::move(texture), LastSegment(s_file));
    S().s_sprites.emplace(std::string(s_file), sprite);
    return sprite;
}

LoadMgr::Assets LoadMgr::ReadAtlas(std::string_view path) {
    Assets assets;
    auto root = engine::Resources::Root();
    // With an error code, is_directory answers false for a missing path instead of throwing, and
    // the sheet form gets its turn.
    std::error_code ec;
    std::filesystem::path folder = root / std::string(path);
    // A folder wins over a sheet of the same path. A path containing ".." is not listed as a
    // folder and goes on to the sheet lookup.
    if (std::filesystem::is_directory(folder, ec) && path.find("..") == std::string_view::npos) {
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".png") files.push_back(entry.path());
        std::sort(files.begin(), files.end());  // a stable order, whatever the file system gives
        // A picture that fails to load is left out; the others still make up the atlas.
        for (auto& f : files)
            if (auto texture = engine::Texture::LoadFile(f.string()))
                assets.push_back(engine::Sprite::FromTexture(std::move(texture), f.stem().string()));
        return assets;
    }
    auto sheetFile = engine::Resources::Locate(path, {".png"});
    auto index =
        engine::Resources::Locate(path, {".json"}) ? engine::Resources::LoadJson(path) : std::nullopt;
    if (!sheetFile || !index || !index->contains("frames") || !(*index)["frames"].is_object()) {
        engine::Log::Error("load atlas error path:" + std::string(path));
        return assets;
    }
    auto texture = engine::Texture::LoadFile(sheetFile->string());
    if (!texture) return assets;
    for (auto& [name, frame] : (*index)["frames"].items()) {
        if (!frame.is_object()) continue;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        // The frames of a sheet share one texture, which lives as long as any sprite cut from it.
        sprite->texture = texture;
        // The corner is limited first, because the size is then cut to what remains: on a texture
        // 256 wide, x 200 and w 100 give a width of 56. This order also keeps the upper bound of
        // the size from going negative.
        sprite->x = std::clamp(IntField(frame, "x"), 0, texture->Width());
        sprite->y = std::clamp(IntField(frame, "y"), 0, texture->Height());
        sprite->width = std::clamp(IntField(frame, "w"), 0, texture->Width() - sprite->x);
        sprite->height = std::clamp(IntField(frame, "h"), 0, texture->Height() - sprite->y);
        // Used only with exactly four entries; an entry that is not a number counts as 0.
        if (auto b = frame.find("border"); b != frame.end() && b->is_array() && b->size() == 4) {
            auto v = [&](int i) { return (*b)[i].is_number() ? (*b)[i].get<float>() : 0.0f; };
            sprite->border = {v(0), v(1), v(2), v(3)};
        }
        assets.push_back(std::move(sprite));
    }
    return assets;
}

// Stops at the first fault and takes the sheet before the index. Unlike ReadAtlas it looks only at
// the sheet form, not at a folder of pictures.
std::optional<LoadMgr::Problem> LoadMgr::CheckAtlas(std::string_view path) {
    const std::string sheet = std::string(path) + ".png";
    const std::string reason = engine::PngFile::CheckIntegrity(engine::Resources::Root() / sheet);
    if (!reason.empty()) return Problem{sheet, reason};
    const std::string index = std::string(path) + ".json";
    // Tested apart from the parsing below, so that an absent index and an unreadable one are
    // reported differently.
    if (!engine::Resources::Locate(path, {".json"})) return Problem{index, "missing"};
    auto json = engine::Resources::LoadJson(path);
    if (!json) return Problem{index, "not JSON"};
    if (!json->contains("frames") || !(*json)["frames"].is_object())
        return Problem{index, "an atlas index needs a \"frames\" object"};
    return std::nullopt;
}

// Searches from the front, so the first of several equal names wins.
std::shared_ptr<engine::Sprite> LoadMgr::SpriteFormAtlas(const Assets& assets, std::string_view name) {
    for (auto& sprite : assets)
        if (sprite && sprite->name == name) return sprite;
    engine::Log::Warning("图片名:" + std::string(name) + ";在图集中找不到");
    return nullptr;
}

void LoadMgr::LoadAtlas(std::string_view path) {
    // An atlas that could not be read is cached too, as an empty list. It is not tried again until
    // DeleteAtlas drops the entry.
    if (!IsAtlasCached(path)) S().m_pAtlasDic.emplace(std::string(path), ReadAtlas(path));
}

std::shared_ptr<engine::Sprite> LoadMgr::LoadAtlasSprite(std::string_view path, std::string_view name) {
    LoadAtlas(path);
    // LoadAtlas leaves an entry for the path even after a failed read, so the result of find is
    // used without a test.
    return SpriteFormAtlas(S().m_pAtlasDic.find(path)->second, name);
}

std::shared_ptr<engine::Sprite> LoadMgr::FindSpriteFormBuffer(std::string_view path, std::string_view name) {
    auto it = S().m_pAtlasDic.find(path);
    // An atlas that is not cached is passed over silently, while a name missing from a cached one
    // is warned about.
    if (it == S().m_pAtlasDic.end()) return nullptr;
    return SpriteFormAtlas(it->second, name);
}

void LoadMgr::DeleteAtlas(std::string_view path) {
    // Sprites already handed out stay valid through their shared pointers; the next LoadAtlas
    // reads the files again.
    if (auto it = S().m_pAtlasDic.find(path); it != S().m_pAtlasDic.end()) S().m_pAtlasDic.erase(it);
}

bool LoadMgr::IsAtlasCached(std::string_view path) {
    return S().m_pAtlasDic.find(path) != S().m_pAtlasDic.end();
}

LoadMgr::Caches& LoadMgr::S() {
    // Looked up on each call, so the caches follow whichever context is current.
    return engine::Context::Current().Get<Caches>();
}

void LoadMgr::Install(engine::Context& context) {
    context.Install<Caches>();
}
