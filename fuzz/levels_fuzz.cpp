// Level files (the normal levels and the challenge pools): the text is parsed and decoded as
// start-up decodes it, the content checker's level rules run over the result as
// tools/validate runs them, and every level is made current the way a play starts it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "fuzz/FuzzEnvironment.h"
#include "startup/Global.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = ContentReader::kLevelFile;
    auto document = ContentReader::Parse(file, FuzzEnvironment::Text(data, size));
    if (!document) {
        (void)document.Error().Message();
        return 0;
    }
    ContentReader::Notes notes;
    auto levels = ContentReader::Decode<std::vector<LevelData>>(file, document.Value(), &notes);
    for (auto& note : notes) (void)note.Message();
    if (!levels) {
        (void)levels.Error().Message();
        return 0;
    }

    ContentCheck check("");
    check.content.ltLevels = levels.Value();
    for (auto& pool : check.content.ltChallengeLevels) pool = levels.Value();
    ContentRules::Levels(check);
    ContentRules::BonusWords(check);
    ContentRules::ChallengeBalls(check);
    for (auto& violation : check.Violations()) (void)violation.Message();

    Global::ltLevels() = levels.Value();
    for (auto& pool : Global::ltChallengeLevels()) pool = levels.Value();
    for (int i = 0; i < static_cast<int>(Global::ltLevels().size()); ++i) {
        Global::nCurLevel() = i;
        Global::InitLevelData();
        Global::nChallengeDifficulty() = i % 3;
        Global::InitChallengeLeveData();
    }
    Global::pCurLevel() = nullptr;
    Global::ltLevels().clear();
    for (auto& pool : Global::ltChallengeLevels()) pool.reset();
    return 0;
}
