#pragma once

#include <optional>
#include <set>
#include <string>

#include "tools/contentgen/JsonText.h"
#include "tools/contentgen/Lexicon.h"

namespace contentgen {

// The offline dictionary ("Json/EnglishTranslation"): for each word, keyed in upper case as the
// game shows it, one heading per part of speech ("noun", "verb", "adjective", "adverb"; the most
// used first) with up to kGlossesPerHeading definitions from the lexical database, most frequent
// sense first. Senses marked offensive, archaic or slang, and definitions unfit for a family
// game, are left out. An inflection ("CATS") gets "plural of cat" and its lemma's definitions.
// Words the database does not know get no entry (the game then asks the online dictionary).
class TranslationBuilder {
public:
    static constexpr std::size_t kGlossesPerHeading = 3;

    // The entry of one word: an object of headings, or nothing when there is nothing to say.
    static std::optional<JsonText::Json> Entry(const Lexicon& lexicon, const std::string& lowerWord);
    // The whole file for the target and bonus words (upper case), sorted by word. Every target
    // gets an entry; a bonus word only when there is something to say.
    static std::string File(const Lexicon& lexicon, const std::set<std::string>& targets,
                            const std::set<std::string>& bonusWords);
};

}  // namespace contentgen
