#pragma once

#include <optional>
#include <string>
#include <vector>

#include "challenge/ChallengeData.h"
#include "config/ContentError.h"
#include "config/LevelData.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"

class GameBase;

// The progress counters, the level being played and the flags of this run that Global hands
// out. One per game context, filled at start-up by InitBaseData; the decoded content is the
// context's ContentSet.
struct GlobalState {
    int nCurLevel = 0;
    int nMaxLevel = 0;
    int nChallengeDifficulty = 0;
    int nChallengeDaySelect = 0;
    engine::DateTime tThowInterstitialTime{1, 1, 1, 0, 0, 0};
    bool bFirstClaimBonusWord = false;
    bool bFirstDay = false;
    int nMaxMapId = 1;
    int nCurMapId = 1;
    bool bFirstLogin = true;
    bool bFromLoadingSceneEnter = false;
    bool bChallenge = false;
    bool bAutoOpenLv = false;
    bool CanUseChinese = false;
    ChallengeData ltChallengePrefs;
    int nChallengeMaxLv = 30;
    LevelData* pCurLevel = nullptr;
    // The controller of the level screen now alive.
    engine::Handle<GameBase> pMain;
    std::vector<std::string> ltUnlockFunc;
    // The first content error of this run, when start-up could not load the content.
    std::optional<ContentError> contentError;
};
