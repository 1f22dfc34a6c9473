#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/contentgen/JsonText.h"
#include "tools/contentgen/Lexicon.h"

namespace contentgen {

// The offline dictionary ("Json/EnglishTranslation"): for each word, keyed in upper case as the
// game shows it, one heading per part of speech ("noun", "verb", "adjective", "adverb") with at
// most kMaxDefinitions definitions in all, each at most Lexicon::kMaxDefinitionLength characters, most
// frequent sense first, except that a target's senses in its pack's lexicographer files (the bird sense of
// CANARY under "Birds") come first. Senses of proper nouns, senses marked offensive, archaic or
// slang and senses with drug, sexual, slur or violent markers are left out; the database's markup
// (examples, `quotes', underscores, leading usage labels) is stripped. An inflection ("CATS")
// gets "Plural of cat" and its lemma's definitions; a short word of bonuswords.txt its
// hand-written definition.
class TranslationBuilder {
public:
    static constexpr std::size_t kMaxDefinitions = 3;

    // A gloss as the dictionary shows it (Lexicon::ShownDefinition).
    static std::string Clean(const std::string& gloss);

    // The entry of one word: an object of headings, or nothing when there is nothing to say.
    // `themeFiles`: lexicographer files whose senses go first.
    static std::optional<JsonText::Json> Entry(const Lexicon& lexicon, const std::string& lowerWord,
                                               const std::vector<int>& themeFiles = {});
    // The whole file for the target and bonus words (upper case), sorted by word. Every target
    // gets an entry; a bonus word only when there is something to say. `themeOf`: the pack title
    // a target was first used under.
    static std::string File(const Lexicon& lexicon, const std::set<std::string>& targets,
                            const std::set<std::string>& bonusWords,
                            const std::map<std::string, std::string>& themeOf = {});
};

}  // namespace contentgen
