#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/ContentMap.h"

// The offline definitions: for each word, its headings (a part of speech, say) in the file's
// order, each with its definition texts.
struct EnglishTranslation {
    using Entry = ContentMap<std::vector<std::string>>;

    // Lets lookups take a string_view without building a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Keyed by the word exactly as the game shows it. Thousands of words: hashed, not ordered.
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> dictWords;

    // The word's entry (possibly without headings), or nothing when the word is absent.
    const Entry* Find(std::string_view word) const {
        auto it = dictWords.find(word);
        return it == dictWords.end() ? nullptr : &it->second;
    }
};
