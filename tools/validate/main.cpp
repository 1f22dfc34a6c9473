// Checks the game's content files before they ship:
//   validate <Resources folder>
// prints every problem as "file: JSON path: reason" and exits 1 when there is any (2 when it cannot
// check: no such folder, or the word sources of tools/contentgen are missing).

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameContext.h"
#include "config/ContentRules.h"
#include "config/ContentValidator.h"
#include "config/MapContentRules.h"
#include "config/PictureRules.h"
#include "engine/core/Log.h"
#include "layouts/Layouts.h"
#include "tools/contentgen/ContentGenerator.h"
#include "tools/contentgen/ContentWordRules.h"
#include "tools/validate/TemplatePictures.h"
#include "wordplay/TutorialContentRules.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "validate: %s is not a folder\n", argv[1]);
        return 2;
    }
    // Problems are the output; the engine's own lines would only repeat them.
    engine::Log::SetEcho(false);
    // The template rules build every screen, as the game would: in a game context of their
    // own that keeps everything in memory.
    GameContext context(GameContext::Storage::InMemory);

    // Rules of later areas are added here with AddRule, after the files they build on.
    ContentValidator validator = ContentValidator::Default();
    MapContentRules::AddTo(validator);
    // The word rules read the generator's sources: the system word list, the lexical database and
    // the lists beside the generator.
    contentgen::SourcePaths paths;
    paths.lists = CONTENTGEN_LISTS_DIR;
    std::string error;
    auto lexicon = contentgen::ContentGenerator::LoadLexicon(paths, &error);
    if (!lexicon) {
        std::fprintf(stderr, "validate: the word rules cannot run: %s\n", error.c_str());
        return 2;
    }
    const contentgen::ContentWordRules wordRules(*lexicon);
    wordRules.AddTo(validator);
    PictureRules::AddTo(validator);
    TemplatePictures::AddTo(validator);
    // The interface texts, as start-up loads them; the tutorials' rules read them.
    validator.AddRule("language table", &ContentRules::LanguageTable);
    // The tutorials name paths inside the screens' templates.
    Layouts::RegisterAll();
    TutorialContentRules::AddTo(validator);
    ContentCheck check = validator.Run(root);
    for (const auto& violation : check.Violations()) std::printf("%s\n", violation.Message().c_str());
    std::printf("validate: %s\n", ContentValidator::Summary(check).c_str());
    return check.Violations().empty() ? 0 : 1;
}
