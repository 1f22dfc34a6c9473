#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "challenge/ChallengeData.h"
#include "config/Configurer.h"
#include "config/ContentError.h"
#include "config/EnglishTranslation.h"
#include "config/LevelData.h"
#include "config/MapInfoData.h"
#include "config/NotificationCfg.h"
#include "config/NotificationMessageCfg.h"
#include "config/StoreData.h"
#include "config/ThemeData.h"
#include "economy/inventory/PropMng.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/time/DateTime.h"
#include "map/model/MapsMgr.h"
#include "services/SDKADV.h"

class GameBase;
class MsgBoxDialog;
class MsgPicBoxDialog;
class StoreDialog;
class RewardDialog;
class EndPigBankDialog;

// The process-wide state every part of the game reads: the decoded content, the player's
// progress counters, the level being played and the flags of this run. Filled once at
// start-up by InitBaseData.
class Global {
public:
    static inline int nCurLevel = 0;
    static inline int nMaxLevel = 0;
    static inline int nChallengeDifficulty = 0;
    static inline int nChallengeDaySelect = 0;
    static inline engine::DateTime tThowInterstitialTime{1, 1, 1, 0, 0, 0};
    static inline PropMng pProp;
    static inline bool bFirstClaimBonusWord = false;
    static inline bool bFirstDay = false;
    static inline int nMaxMapId = 1;
    static inline int nCurMapId = 1;
    static inline bool bFirstLogin = true;
    static inline bool bFromLoadingSceneEnter = false;
    static inline bool bChallenge = false;
    static inline bool bAutoOpenLv = false;
    static inline std::vector<LevelData> ltLevels;
    static inline std::vector<ThemeData> ltThemes;
    static inline Configurer pConfigurer;
    static inline std::vector<StoreData> ayStoreData;
    static inline bool CanUseChinese = false;
    static inline std::vector<NotificationCfg> ltNotifications;
    static inline EnglishTranslation dictEnglishTranslation;
    static inline MapInfoData pMapInfo;
    static inline std::vector<std::vector<LevelData>> ltChallengeLevels;
    static inline ChallengeData ltChallengePrefs;
    static inline int nChallengeMaxLv = 30;
    static inline LevelData* pCurLevel = nullptr;
    // The controller of the level screen now alive.
    static inline engine::Handle<GameBase> pMain;
    static inline std::vector<std::string> ltUnlockFunc;
    // The map's tables and harvest questions, bound to the two map ids above.
    static inline MapsMgr pMap{&nCurMapId, &nMaxMapId};
    // Read as an int: the last level of the highest map reached (its `maxLv` in the map's
    // harvest summary). Without a summary entry for that map, the map never ends.
    struct MaxMapLastLevel {
        operator int() const;
    };
    static constexpr MaxMapLastLevel nCurMapMaxLv{};

    // Entry nCurLevel of ltLevels becomes the current level with its per-play counters at 0;
    // past the last level there is no current level.
    static void InitLevelData();
    // Entry nCurLevel of the chosen challenge pool, its words shuffled in place.
    static void InitChallengeLeveData();
    static void UnlockFunc(const std::string& name);
    static bool IsUnlockFunc(std::string_view name);

    static MsgBoxDialog* CreateMsgBox(const std::string& msg, const std::string& s_title);
    static MsgPicBoxDialog* CreateMsgPicBox(const std::string& msg, const std::string& s_title,
                                            std::shared_ptr<engine::Sprite> sprite);
    // Opens "Prefab/StoreDialog" with Show(is_store_open): true from the store buttons and the
    // gold counter, false when a purchase is offered because gold is short. Defined with the
    // store (economy).
    static StoreDialog* CreateStoreDialog(bool is_store_open);
    // "Prefab/RewardDialog" added to the dialog layer; the caller fills and shows it. Defined
    // with the reward dialog (economy).
    static RewardDialog* CreateRewardDialog();
    // "Prefab/PigBankDialog", shown. Defined with the piggy bank (economy).
    static void CreatePigBankDialog();
    // "Prefab/EndPigBankDialog", shown with the level's share. Defined with the piggy bank.
    // The end-of-level piggy-bank dialog for a share the bank has saved already: it counts from
    // `bankBefore` to `bankAfter`.
    static EndPigBankDialog* CreateEndPigBankDialog(int addGold, int bankBefore, int bankAfter);

    // A rewarded video for `place`; `callback` hears "succ", "close", "fail" or "noready" once.
    // Without a loaded video it hears "noready" at once and the player is told to wait.
    // Only "succ" grants.
    static void ShowRewardedVideo(std::function<void(const std::string&)> callback,
                                  SDKADV::REWARD_PLACE place);
    // An interstitial, if the player is past the configured level and the configured interval
    // has passed since the last full-screen advert; otherwise nothing.
    static void ShowInterstitial();

    static void ResetForTests();
};
