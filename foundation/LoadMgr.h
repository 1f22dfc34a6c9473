#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

// Loads templates, pictures and picture atlases by resource path. Atlases are cached by path
// and served from the cache afterwards; the caches belong to the current game context.
class LoadMgr {
public:
    using Assets = std::vector<std::shared_ptr<engine::Sprite>>;

    // A new instance of the template at `s_file`, placed at the scene root (its components
    // wake up at once) and named after the template with "(Clone)" appended; nullptr with the
    // error "load res error file:<path>" when there is no such template.
    static engine::Node* LoadNode(std::string_view s_file);
    // The component T on a new instance's root (nullptr when the template or T is missing).
    template <class T>
    static T* LoadRes(std::string_view s_file) {
        engine::Node* node = LoadNode(s_file);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // A single picture ("Background/Theme1"); logs "load texture2d error file:<path>" if missing.
    static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view s_file);
    // The picture `name` of the atlas at `path`, loading and caching the atlas on first use.
    static std::shared_ptr<engine::Sprite> LoadAtlasSprite(std::string_view path, std::string_view name);
    // Only from an atlas already cached; nullptr when `path` is not cached.
    static std::shared_ptr<engine::Sprite> FindSpriteFormBuffer(std::string_view path, std::string_view name);
    static std::shared_ptr<engine::Sprite> SpriteFormAtlas(const Assets& assets, std::string_view name);
    static void LoadAtlas(std::string_view path);

    // The sheet atlases the screens draw from; start-up and the content checker check each.
    static constexpr std::string_view kAtlases[] = {"UI/Loading", "UI/GameUI", "UI/LvUI"};
    // Whether the sheet atlas at `path` can be used, without decoding its picture: the sheet
    // is a whole PNG file and the index decodes with its "frames". Empty when it can; otherwise
    // the file at fault ("UI/GameUI.png") and why.
    struct Problem {
        std::string sFile;
        std::string sReason;
    };
    static std::optional<Problem> CheckAtlas(std::string_view path);
    static void DeleteAtlas(std::string_view path);
    static bool IsAtlasCached(std::string_view path);

    // Gives `context` its own caches of pictures and atlases (empty).
    static void Install(engine::Context& context);

private:
    // An atlas is a folder of PNGs ("UI/GameUI/btn_play.png") or a sheet "UI/GameUI.png" with
    // its index "UI/GameUI.json": {"frames": {"name": {"x","y","w","h","border":[l,b,r,t]}}}.
    static Assets ReadAtlas(std::string_view path);

    struct Caches {
        std::map<std::string, Assets, std::less<>> m_pAtlasDic;
        std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> s_sprites;
    };
    static Caches& S();
};
