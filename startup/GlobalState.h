#pragma once

#include <string>
#include <vector>

#include "challenge/ChallengeData.h"
#include "config/Configurer.h"
#include "config/EnglishTranslation.h"
#include "config/LevelData.h"
#include "config/MapInfoData.h"
#include "config/NotificationCfg.h"
#include "config/SignInData.h"
#include "config/StoreData.h"
#include "config/ThemeData.h"
#include "config/TurntableData.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"

class GameBase;

// The progress counters, the level being played, the flags of this run and the decoded
// content that Global hands out. One per game context, filled at start-up by InitBaseData.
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
    std::vector<LevelData> ltLevels;
    std::vector<ThemeData> ltThemes;
    Configurer pConfigurer;
    std::vector<StoreData> ayStoreData;
    // The sign-in calendar's days and the lucky wheel's sectors, in file order.
    std::vector<SignInData> ltSignIn;
    std::vector<TurntableData> ltTurntable;
    bool CanUseChinese = false;
    std::vector<NotificationCfg> ltNotifications;
    EnglishTranslation dictEnglishTranslation;
    MapInfoData pMapInfo;
    std::vector<std::vector<LevelData>> ltChallengeLevels;
    ChallengeData ltChallengePrefs;
    int nChallengeMaxLv = 30;
    LevelData* pCurLevel = nullptr;
    // The controller of the level screen now alive.
    engine::Handle<GameBase> pMain;
    std::vector<std::string> ltUnlockFunc;
};
