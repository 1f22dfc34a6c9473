#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/inventory/PropMng.h"
#include "engine/core/Context.h"
#include "engine/render/Sprite.h"
#include "map/model/MapsMgr.h"
#include "services/SDKADV.h"
#include "startup/GlobalState.h"

class DialogFactories;
class GameBase;
class MsgBoxDialog;
class MsgPicBoxDialog;
class StoreDialog;
class RewardDialog;
class EndPigBankDialog;
class TurntableMng;
class SignInMng;
class GiftsMgr;
class GiftDialog;

// The names every part of the game reads its shared state by: the decoded content, the
// player's progress counters, the level being played, the flags of this run, the inventory
// and the map's tables. Each accessor returns the current game context's object (the fields
// live in GlobalState, filled at start-up by InitBaseData). Besides the accessors: the level
// set-up, the unlocked functions, the message boxes, the economy's dialogs and the adverts'
// entry points that every screen shares.
class Global {
public:
    static int& nCurLevel() { return State().nCurLevel; }
    static int& nMaxLevel() { return State().nMaxLevel; }
    static int& nChallengeDifficulty() { return State().nChallengeDifficulty; }
    static int& nChallengeDaySelect() { return State().nChallengeDaySelect; }
    static engine::DateTime& tThowInterstitialTime() { return State().tThowInterstitialTime; }
    static PropMng& pProp() { return engine::Context::Current().Get<PropMng>(); }
    static bool& bFirstClaimBonusWord() { return State().bFirstClaimBonusWord; }
    static bool& bFirstDay() { return State().bFirstDay; }
    static int& nMaxMapId() { return State().nMaxMapId; }
    static int& nCurMapId() { return State().nCurMapId; }
    static bool& bFirstLogin() { return State().bFirstLogin; }
    static bool& bFromLoadingSceneEnter() { return State().bFromLoadingSceneEnter; }
    static bool& bChallenge() { return State().bChallenge; }
    static bool& bAutoOpenLv() { return State().bAutoOpenLv; }
    static std::vector<LevelData>& ltLevels() { return State().ltLevels; }
    static std::vector<ThemeData>& ltThemes() { return State().ltThemes; }
    static Configurer& pConfigurer() { return State().pConfigurer; }
    static std::vector<StoreData>& ayStoreData() { return State().ayStoreData; }
    static std::vector<SignInData>& ltSignIn() { return State().ltSignIn; }
    static std::vector<TurntableData>& ltTurntable() { return State().ltTurntable; }
    static bool& CanUseChinese() { return State().CanUseChinese; }
    static std::vector<NotificationCfg>& ltNotifications() { return State().ltNotifications; }
    static EnglishTranslation& dictEnglishTranslation() { return State().dictEnglishTranslation; }
    static MapInfoData& pMapInfo() { return State().pMapInfo; }
    static std::vector<std::vector<LevelData>>& ltChallengeLevels() { return State().ltChallengeLevels; }
    static ChallengeData& ltChallengePrefs() { return State().ltChallengePrefs; }
    static int& nChallengeMaxLv() { return State().nChallengeMaxLv; }
    static LevelData*& pCurLevel() { return State().pCurLevel; }
    // The controller of the level screen now alive.
    static engine::Handle<GameBase>& pMain() { return State().pMain; }
    static std::vector<std::string>& ltUnlockFunc() { return State().ltUnlockFunc; }
    // The map's tables and harvest questions, bound to the two map ids above.
    static MapsMgr& pMap() { return engine::Context::Current().Get<MapsMgr>(); }
    // The lucky wheel's, the daily sign-in's and the gift pack's rules (economy).
    static TurntableMng& pTurntable() { return engine::Context::Current().Get<TurntableMng>(); }
    static SignInMng& pSignIn() { return engine::Context::Current().Get<SignInMng>(); }
    static GiftsMgr& pGift() { return engine::Context::Current().Get<GiftsMgr>(); }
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
    // The economy's dialogs, through the factories its layer registered (DialogFactories);
    // one that was never registered stops the game with its name.
    // "Prefab/StoreDialog" with Show(is_store_open): true from the store buttons and the gold
    // counter, false when a purchase is offered because gold is short.
    static StoreDialog* CreateStoreDialog(bool is_store_open);
    // "Prefab/RewardDialog" added to the dialog layer; the caller fills and shows it.
    static RewardDialog* CreateRewardDialog();
    // "Prefab/PigBankDialog", shown.
    static void CreatePigBankDialog();
    // "Prefab/EndPigBankDialog" for a share the bank has saved already: it counts from
    // `bankBefore` to `bankAfter`.
    static EndPigBankDialog* CreateEndPigBankDialog(int addGold, int bankBefore, int bankAfter);
    // "Prefab/GiftDialog" under the dialog layer, shown: from the map's gift button (isEnter)
    // or by itself when the offer starts. `closeBack` runs after its close button closed it.
    static GiftDialog* CreateGiftDialog(bool isEnter, std::function<void()> closeBack);

    // A rewarded video for `place`; `callback` hears "succ", "close", "fail" or "noready" once.
    // Without a loaded video it hears "noready" at once and the player is told to wait.
    // Only "succ" grants.
    static void ShowRewardedVideo(std::function<void(const std::string&)> callback,
                                  SDKADV::REWARD_PLACE place);
    // An interstitial, if the player is past the configured level and the configured interval
    // has passed since the last full-screen advert; otherwise nothing.
    static void ShowInterstitial();

private:
    static GlobalState& State() { return engine::Context::Current().Get<GlobalState>(); }
    static const DialogFactories& Dialogs();
};
