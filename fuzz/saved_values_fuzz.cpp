// The saved values the game decodes from text at start-up: "ChallengePrefs" (the challenge
// calendar's JSON record), "UnlockTheme" (JSON map), "UnlockFunction" (JSON list) and the
// date-times "FirstdayOneSec" and "LoginDaily_FirstdaySec". The input is stored under every
// one of these keys (and under the integer keys, which must then read as their defaults) in a
// fresh in-memory save, start-up restores from it, and what it decoded is used and written
// back the way the game does; a value written back must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "challenge/model/ChallengeData.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "fuzz/FuzzEnvironment.h"
#include "platform/EventSink.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const ChallengeData& a, const ChallengeData& b) {
    return a.level == b.level && a.status == b.status && a.day == b.day && a.time == b.time &&
           a.reward == b.reward;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = FuzzEnvironment::Text(data, size);
    FuzzEnvironment::ResetProcessState();
    for (const std::string& key : {Storage::ChallengePrefs, Storage::UnlockTheme, Storage::UnlockFunc,
                                   std::string("FirstdayOneSec"), std::string("LoginDaily_FirstdaySec"),
                                   Storage::MaxLevel, Storage::MaxMapId, std::string("bFirstLogin")})
        engine::PlayerPrefs::SetString(key, text);

    InitBaseData::RestoreSavedState();
    InitBaseData::ComputeFirstDay();
    (void)EventSink::TakeRecent();
    // A text under an integer key is another kind of value: the defaults stand.
    Check(Global::nMaxLevel() == 0 && Global::nMaxMapId() == 1 && Global::bFirstLogin());

    // Used and written back as the game does.
    (void)Global::IsUnlockFunc("HintBall");
    Global::UnlockFunc("Refresh");
    Check(Global::IsUnlockFunc("Refresh"));
    Check(StorageMgr::GetObject<std::vector<std::string>>(Storage::UnlockFunc, "[]") ==
          Global::ltUnlockFunc());
    (void)Global::pProp().IsUnlockTheme(1);
    Global::pProp().UnlockTheme(2);
    Check(Global::pProp().IsUnlockTheme(2));
    Check(StorageMgr::GetObject<std::map<std::string, bool>>(Storage::UnlockTheme, R"({"1":true})") ==
          Global::pProp().ltUnlockTheme);

    const ChallengeData decoded = Global::ltChallengePrefs();
    StorageMgr::SetObject(Storage::ChallengePrefs, decoded);
    Check(Same(StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}"), decoded));
    return 0;
}
