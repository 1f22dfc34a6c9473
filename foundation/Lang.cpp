#include "foundation/Lang.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/JsonPointer.h"
#include "foundation/LangTag.h"
#include "foundation/LoadMgr.h"

namespace {

std::string PointerStep(std::string_view key) {
    return "/" + JsonPointerToken(key);
}

// "id" is the entry's number, written as a number or as a text of digits.
bool ReadId(const nlohmann::json& value, int& id) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            id = static_cast<int>(u);
            return true;
        }
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        id = static_cast<int>(v);
        return true;
    }
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Decoded {
    std::map<int, Lang::Texts> table;
    std::string path;  // JSON pointer of the problem, empty for the whole file
    std::string reason;
    bool Fail(std::string at, std::string why) {
        path = std::move(at);
        reason = std::move(why);
        return false;
    }
};

bool Decode(const nlohmann::json& doc, Decoded& out) {
    if (!doc.is_array())
        return out.Fail("", std::string("expected an array of entries, found ") + doc.type_name());
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& entry = doc[i];
        std::string at = "/" + std::to_string(i);
        if (!entry.is_object())
            return out.Fail(at, std::string("expected an object, found ") + entry.type_name());
        std::optional<int> id;
        Lang::Texts texts;
        for (auto& [key, value] : entry.items()) {
            if (key == "id") {
                int number = 0;
                if (!ReadId(value, number))
                    return out.Fail(at + "/id",
                                    "expected a whole number or a text of digits, found " + value.dump());
                id = number;
            } else if (value.is_string()) {
                texts.emplace(key, value.get<std::string>());
            } else {
                return out.Fail(at + PointerStep(key),
                                std::string("expected a text, found ") + value.type_name());
            }
        }
        if (!id) return out.Fail(at + "/id", "missing");
        out.table.insert_or_assign(*id, std::move(texts));  // a later duplicate replaces the earlier one
    }
    return true;
}

}  // namespace

void Lang::SetL(SystemLanguage value) {
    if (value == S().l) return;
    SystemLanguage next = value;
    if (!CanUseChinese() && (value == SystemLanguage::Chinese || value == SystemLanguage::ChineseSimplified))
        next = SystemLanguage::English;
    else if (value == SystemLanguage::ChineseSimplified)
        next = SystemLanguage::Chinese;
    S().l = next;
    S().langString = std::string(SystemLanguageName(next));
    UpdateLangItem();
}

bool Lang::IsNowChinese() {
    return CanUseChinese() && S().l == SystemLanguage::Chinese;
}

std::string Lang::Get(int id) {
    if (!S().isInit) _init();
    auto it = S().cf_langDic.find(id);
    if (it == S().cf_langDic.end()) {
        engine::Log::Warning("Lang: no entry " + std::to_string(id) + " in " + PATH);
        return "CFG NO ID:" + std::to_string(id);
    }
    const Texts& texts = it->second;
    if (!S().langString || texts.find(*S().langString) == texts.end()) SetL(SystemLanguage::English);
    auto text = S().langString ? texts.find(*S().langString) : texts.end();
    if (text == texts.end()) {
        // The entry lacks English as well: content that the checker should have refused.
        engine::Log::Error("Lang: entry " + std::to_string(id) + " of " + PATH + " has no " +
                           S().langString.value_or(langStringDefault) + " text");
        return {};
    }
    return text->second;
}

std::string Lang::GetStringLang(std::string_view strLang) {
    // Entries "name=text" separated by "|"; the text ends at its next "=" if it holds one.
    auto find = [strLang](std::string_view language) -> std::optional<std::string_view> {
        size_t start = 0;
        while (start <= strLang.size()) {
            size_t bar = strLang.find('|', start);
            std::string_view entry =
                strLang.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
            if (size_t eq = entry.find('=');
                eq != std::string_view::npos && entry.substr(0, eq) == language) {
                std::string_view text = entry.substr(eq + 1);
                return text.substr(0, text.find('='));
            }
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        return std::nullopt;
    };
    if (S().langString)
        if (auto text = find(*S().langString)) return std::string(*text);
    if (auto text = find(langStringDefault)) return std::string(*text);
    std::string message = "GetStringLang: no cfg:" + std::string(strLang);
    engine::Log::Error(message);
    return message;
}

void Lang::UpdateLangItem() {
    std::erase_if(S().langTags, [](const engine::Handle<LangTag>& tag) { return !tag; });
    // A copy: a tag's Init may ask for a text, which may change the language and refresh again.
    auto tags = S().langTags;
    for (auto& tag : tags)
        if (LangTag* t = tag.Get()) t->Init();
}

void Lang::Register(LangTag* tag) {
    if (!tag) return;
    for (auto& known : S().langTags)
        if (known == tag) return;
    S().langTags.emplace_back(tag);
}

void Lang::Unregister(LangTag* tag) {
    // A tag destroyed while its context is torn down may outlive the language state.
    State* state = engine::Context::Exists() ? engine::Context::Current().Find<State>() : nullptr;
    if (!state) return;
    std::erase_if(state->langTags,
                  [tag](const engine::Handle<LangTag>& known) { return !known || known == tag; });
}

bool Lang::LoadTable(std::string* error) {
    S().isInit = true;  // loaded once: a broken file is reported, not read again on every text
    S().cf_langDic.clear();
    auto fail = [error](const std::string& message) {
        // A caller that takes the message reports it itself: start-up stops with one line.
        if (error)
            *error = message;
        else
            engine::Log::Error(message);
        return false;
    };
    auto text = engine::Resources::LoadText(PATH);
    if (!text) return fail(PATH + ": the file is missing");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double ends the parse too.
        return fail(PATH + ": not valid JSON (" + e.what() + ")");
    }
    Decoded decoded;
    if (!Decode(doc, decoded))
        return fail(PATH + ": " + (decoded.path.empty() ? "" : decoded.path + ": ") + decoded.reason);
    S().cf_langDic = std::move(decoded.table);
    return true;
}

void Lang::_init() {
    LoadTable(nullptr);
}

std::shared_ptr<engine::Sprite> Lang::LoadFromFolder(std::string_view folder, std::string_view fileName) {
    // No language chosen means no folder, not the folder "_LangImages/" itself.
    if (folder.empty() || fileName.empty()) return nullptr;
    std::string path = "_LangImages/" + std::string(folder) + "/" + std::string(fileName);
    // Looked up first so a picture missing from one language is this class's one log line.
    if (!engine::Resources::Locate(path, {".png"})) return nullptr;
    return LoadMgr::LoadSprite(path);
}

std::shared_ptr<engine::Sprite> Lang::LoadLangSprite(std::string_view fileName, bool force) {
    if (S().l == SystemLanguage::English && !force) return nullptr;
    if (auto sprite = LoadFromFolder(S().langString.value_or(""), fileName)) return sprite;
    engine::Log::Error("Lang GetLangImage is null," + std::string(fileName));
    return LoadFromFolder(langStringDefault, fileName);
}

void Lang::Install(engine::Context& context) {
    context.Install<State>();
}
