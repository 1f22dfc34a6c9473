#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "platform/SystemLanguage.h"

class LangTag;

// The game's texts in the player's language: entries of the language file by id, inline
// multi-language strings ("English=Good morning|French=Bonjour") and pictures from the
// per-language folders "_LangImages/<language name>/". English is the default and the
// fallback; no language is chosen until the first text is asked for. The language, the table
// and the tags belong to the current game context.
//
// Every miss is logged and answered with a fallback text or picture, never an error: a screen
// with a missing text still opens.
class Lang {
public:
    // Texts of one entry by language name.
    using Texts = std::map<std::string, std::string, std::less<>>;

    static inline const std::string langStringDefault = "English";
    static inline const std::string PATH = "Json/cf_lang";

    // Name of the current language; none until a language is chosen.
    static std::optional<std::string>& langString() { return S().langString; }
    // Every live tag, in registration order.
    static std::vector<engine::Handle<LangTag>>& langTags() { return S().langTags; }
    static std::map<int, Texts>& cf_langDic() { return S().cf_langDic; }

    // The current language; the list's first value while none is chosen.
    static SystemLanguage L() { return S().l; }
    // Chinese is only ever chosen when the game allows it; otherwise English stands in. Every
    // tag is refreshed when the language changes.
    static void SetL(SystemLanguage value);
    static bool IsNowChinese();

    // The text of entry `id` in the current language; "CFG NO ID:<id>" for an unknown id. An
    // entry without a text in the current language (or any text before a language is chosen)
    // switches the game to English.
    static std::string Get(int id);
    // The current language's text of an inline string, else its English text, else the error
    // text "GetStringLang: no cfg:<strLang>".
    static std::string GetStringLang(std::string_view strLang);
    // The picture `fileName` of the current language's folder, or of the English folder when the
    // current one lacks it. None while English is current (unless forced): the template's own
    // picture is the English one. T is engine::Sprite or engine::Texture.
    template <class T>
    static std::shared_ptr<T> GetLangImage(std::string_view fileName, bool force) {
        static_assert(std::is_same_v<T, engine::Sprite> || std::is_same_v<T, engine::Texture>,
                      "language pictures are sprites or textures");
        auto sprite = LoadLangSprite(fileName, force);
        if constexpr (std::is_same_v<T, engine::Sprite>)
            return sprite;
        else
            return sprite ? sprite->texture : nullptr;
    }
    // Init() on every registered tag, in registration order.
    static void UpdateLangItem();

    static void Register(LangTag* tag);
    static void Unregister(LangTag* tag);

    // Reads the language file now, for start-up: false when it is missing or malformed, with
    // one message naming the file, the JSON pointer of the problem and what is wrong
    // ("Json/cf_lang: /3/id: expected a whole number or a text of digits"). The table stays
    // empty then. Without `error` the message is logged instead (as on the first Get).
    static bool LoadTable(std::string* error = nullptr);

    // Whether Chinese may be chosen is the start-up flag Global.CanUseChinese, which lives
    // above this library: start-up binds it here. Unbound, Chinese is never chosen.
    static void BindCanUseChinese(const bool* flag) { S().canUseChinese = flag; }
    static bool CanUseChinese() { return S().canUseChinese && *S().canUseChinese; }

    // Gives `context` its own language state: none chosen, no table read, no tags, unbound.
    static void Install(engine::Context& context);

private:
    // Loads the table on first use.
    static void _init();
    static std::shared_ptr<engine::Sprite> LoadLangSprite(std::string_view fileName, bool force);
    static std::shared_ptr<engine::Sprite> LoadFromFolder(std::string_view folder, std::string_view fileName);

    struct State {
        SystemLanguage l = SystemLanguage::Unknown;
        std::optional<std::string> langString;
        std::vector<engine::Handle<LangTag>> langTags;
        std::map<int, Texts> cf_langDic;
        bool isInit = false;
        const bool* canUseChinese = nullptr;
    };
    static State& S() { return engine::Context::Current().Get<State>(); }
};
