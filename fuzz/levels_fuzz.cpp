// Level files (the normal levels and the challenge pools): the text is parsed and decoded as
// start-up decodes it, the content checker's level rules run over the result as
// tools/validate runs them, and every level is made current the way a play starts it. A text
// that start-up's quick reader takes must read exactly as the strict reader reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/LevelListReader.h"
#include "fuzz/FuzzEnvironment.h"
#include "startup/Global.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

namespace {

bool SameLevels(const std::vector<LevelData>& a, const std::vector<LevelData>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].title != b[i].title || a[i].words != b[i].words || a[i].storages != b[i].storages ||
            a[i].nLetterTipsUseCount != b[i].nLetterTipsUseCount ||
            a[i].nBollTipsUseCount != b[i].nBollTipsUseCount ||
            a[i].nFindBonusWordCount != b[i].nFindBonusWordCount ||
            a[i].details.size() != b[i].details.size())
            return false;
        auto other = b[i].details.begin();
        for (const auto& [word, letters] : a[i].details) {
            if (word != other->first || letters != other->second) return false;
            ++other;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = ContentReader::kLevelFile;
    const auto text = FuzzEnvironment::Text(data, size);
    const auto quick = LevelListReader::Read(text);
    auto document = ContentReader::Parse(file, text);
    if (!document) {
        if (quick) std::abort();  // the quick reader took broken JSON
        (void)document.Error().Message();
        return 0;
    }
    // As start-up reads it (no notes): the quick reader's levels or none.
    auto strict = ContentReader::Decode<std::vector<LevelData>>(file, document.Value());
    if (quick && (!strict || !SameLevels(*quick, strict.Value()))) std::abort();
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
