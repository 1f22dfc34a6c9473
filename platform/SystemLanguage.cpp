/*
 * Converts between SystemLanguage values, their member names and two-letter locale codes. One
 * constant table holds the names at the position of their enum value, so it serves value to name
 * by index and name to value by search. A second table maps codes to languages, and several codes
 * may lead to the same one. Nothing here changes at run time, so the lookups need no set-up and no
 * order of calls.
 */
#include "platform/SystemLanguage.h"

#include <array>
#include <string>
#include <utility>

namespace {

// The position is the enum value: "English" sits at index 11 because SystemLanguage::English is
// 11. A new language must go in at the same place in both lists, or the names after it shift.
constexpr std::array<std::string_view, 43> kNames = {
    "Unknown",
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
};
// ChineseTraditional is 42, so 43 entries are required. Only the size is checked here, not the
// order.
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::ChineseTraditional) + 1,
              "one name per language");

// ISO 639-1 codes, with the older and regional codes locales still use.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// A value outside the enum gives "Unknown"; a negative one becomes a huge size_t and fails the
// same bounds test. The returned view points at a string literal, so it stays valid for the whole
// run.
std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

// Compares exactly, case included: "english" finds nothing. "Unknown" is itself a listed name, so
// it yields SystemLanguage::Unknown and not an empty optional.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

// Lowers a copy, then compares the whole code: "FR" becomes "fr" and gives French, while "en-US"
// becomes "en-us" and gives Unknown.
SystemLanguage SystemLanguageFromCode(std::string_view code) {
    std::string lower(code);
    // Only A to Z are changed, by arithmetic, so the result does not depend on the process locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (auto& [text, language] : kCodes)
        if (text == lower) return language;
    return SystemLanguage::Unknown;
}
