#include "startup/Global.h"

#include <algorithm>

#include "foundation/ListExtend.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"

void Global::InitLevelData() {
    if (nCurLevel < 0 || nCurLevel >= static_cast<int>(ltLevels.size())) {
        pCurLevel = nullptr;
        return;
    }
    pCurLevel = &ltLevels[static_cast<size_t>(nCurLevel)];
    pCurLevel->nLetterTipsUseCount = 0;
    pCurLevel->nBollTipsUseCount = 0;
    pCurLevel->nFindBonusWordCount = 0;
}

void Global::InitChallengeLeveData() {
    if (nChallengeDifficulty < 0 || nChallengeDifficulty >= static_cast<int>(ltChallengeLevels.size())) {
        pCurLevel = nullptr;
        return;
    }
    auto& pool = ltChallengeLevels[static_cast<size_t>(nChallengeDifficulty)];
    if (nCurLevel < 0 || nCurLevel >= static_cast<int>(pool.size())) {
        pCurLevel = nullptr;
        return;
    }
    pCurLevel = &pool[static_cast<size_t>(nCurLevel)];
    pCurLevel->nLetterTipsUseCount = 0;
    pCurLevel->nBollTipsUseCount = 0;
    pCurLevel->nFindBonusWordCount = 0;
    ListExtend::RandomSort(pCurLevel->words);
}

void Global::UnlockFunc(const std::string& name) {
    if (IsUnlockFunc(name)) return;
    ltUnlockFunc.push_back(name);
    StorageMgr::SetObject(Storage::UnlockFunc, ltUnlockFunc);
}

bool Global::IsUnlockFunc(std::string_view name) {
    return std::find(ltUnlockFunc.begin(), ltUnlockFunc.end(), name) != ltUnlockFunc.end();
}

MsgBoxDialog* Global::CreateMsgBox(const std::string& msg, const std::string& s_title) {
    auto* box = SceneMgr::AddNode<MsgBoxDialog>("prefab/MsgBoxDialog");
    if (box) box->Show(msg, s_title);
    return box;
}

MsgPicBoxDialog* Global::CreateMsgPicBox(const std::string& msg, const std::string& s_title,
                                         std::shared_ptr<engine::Sprite> sprite) {
    auto* box = SceneMgr::AddNode<MsgPicBoxDialog>("prefab/MsgPicBoxDialog");
    if (box) box->Show(msg, s_title, std::move(sprite));
    return box;
}

void Global::ResetForTests() {
    nCurLevel = 0;
    nMaxLevel = 0;
    nChallengeDifficulty = 0;
    nChallengeDaySelect = 0;
    tThowInterstitialTime = {1, 1, 1, 0, 0, 0};
    pProp = PropMng{};
    bFirstClaimBonusWord = false;
    bFirstDay = false;
    nMaxMapId = 1;
    nCurMapId = 1;
    bFirstLogin = true;
    bFromLoadingSceneEnter = false;
    bChallenge = false;
    bAutoOpenLv = false;
    ltLevels.clear();
    ltThemes.clear();
    pConfigurer = {};
    ayStoreData.clear();
    CanUseChinese = false;
    ltNotifications.clear();
    dictEnglishTranslation = {};
    pMapInfo = {};
    ltChallengeLevels.clear();
    ltChallengePrefs = {};
    nChallengeMaxLv = 30;
    pCurLevel = nullptr;
    pMain.Reset();
    ltUnlockFunc.clear();
}
