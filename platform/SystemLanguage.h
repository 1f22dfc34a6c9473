#pragma once

#include <optional>
#include <string_view>

// The languages a device can report. A language's name is its member name ("English",
// "ChineseSimplified"): the game uses the same names for the members of its language file and
// for the folders of its language pictures. The first value stands for "no language chosen".
enum class SystemLanguage {
    Unknown,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
};

std::string_view SystemLanguageName(SystemLanguage language);
// The language of a member name; nothing for a name that is not one.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name);
// The language of a two-letter code as Device::Language() gives it ("fr" is French); Unknown
// for a code of no listed language.
SystemLanguage SystemLanguageFromCode(std::string_view code);
