#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/contentgen/LevelBuilder.h"
#include "tools/contentgen/Lexicon.h"
#include "tools/contentgen/MapBuilder.h"
#include "tools/contentgen/WordLists.h"
#include "tools/contentgen/WordNet.h"

namespace contentgen {

// Where the generator reads its words.
struct SourcePaths {
    std::string dictionary = "/usr/share/dict/american-english";
    std::string wordNet = "/usr/share/wordnet";
    // The folder of blocklist.txt, allowlist.txt and bonuswords.txt.
    std::string lists;
};

// Everything one run produces, in memory.
struct GeneratedContent {
    // Path under the resource root ("Json/cfg_level.json") -> file bytes.
    std::map<std::string, std::string> files;
    std::vector<GeneratedLevel> levels;
    std::array<std::vector<GeneratedLevel>, DifficultyCurve::kPools> pools;
    std::vector<PlannedMap> maps;
};

// Builds every content file from the word sources and a seed. The same lexicon and seed give
// the same bytes on any machine: all iteration is over sorted containers, chance comes only from
// Rng, and the text layout is fixed by JsonText.
class ContentGenerator {
public:
    // The level files of Json/, with the file name of each challenge pool.
    static constexpr const char* kLevelFile = "Json/cfg_level.json";
    static constexpr std::array<const char*, DifficultyCurve::kPools> kPoolFiles = {
        "Json/cfg_challenge1.json", "Json/cfg_challenge2.json", "Json/cfg_challenge3.json"};
    static constexpr const char* kTranslationFile = "Json/EnglishTranslation.json";

    // Reads the word list, the lexical database and the hand-kept lists into a lexicon. `notes`
    // receives the allow-list words that were dropped.
    static std::optional<Lexicon> LoadLexicon(const SourcePaths& paths, std::string* error,
                                              std::vector<std::string>* notes = nullptr);

    // Nothing, with the reason, when the lexicon cannot fill every level.
    static std::optional<GeneratedContent> Generate(const Lexicon& lexicon, std::uint64_t seed,
                                                    std::string* error);

    // The JSON text of a level file.
    static std::string LevelFile(const std::vector<GeneratedLevel>& levels);

    // The statistics of the normal levels, one line per `band` levels: words a level, letters a
    // word, balls a level, the share of multi-letter balls, the share of targets among the 5,000
    // and 10,000 most frequent spoken words, and bonus words a level.
    static std::string Report(const GeneratedContent& content, const Lexicon& lexicon, int band = 10);
};

}  // namespace contentgen
