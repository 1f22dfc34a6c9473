#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ContentSet.h"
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
// live in GlobalState, the content is a table of the context's ContentSet; filled at start-up
// by InitBaseData). Besides the accessors: the level set-up, the unlocked functions, the
// message boxes, the economy's dialogs and the adverts' entry points that every screen shares.
class Global {
public:
    // The player's progress.
    static int& nMaxLevel() { return State().nMaxLevel; }
    static int& nMaxMapId() { return State().nMaxMapId; }
    static std::vector<std::string>& ltUnlockFunc() { return State().ltUnlockFunc; }
    static ChallengeData& ltChallengePrefs() { return State().ltChallengePrefs; }
    static engine::DateTime& tThowInterstitialTime() { return State().tThowInterstitialTime; }

    // What is being played and the flags of this run.
    static int& nCurLevel() { return State().nCurLevel; }
    static int& nCurMapId() { return State().nCurMapId; }
    static LevelData*& pCurLevel() { return State().pCurLevel; }
    // The controller of the level screen now alive.
    static engine::Handle<GameBase>& pMain() { return State().pMain; }
    static int& nChallengeDifficulty() { return State().nChallengeDifficulty; }
    static int& nChallengeDaySelect() { return State().nChallengeDaySelect; }
    static int& nChallengeMaxLv() { return State().nChallengeMaxLv; }
    // The sizes of the three challenge pools and the cycle's length, as the calendar draws.
    static ChallengeSchedule ChallengeRules();
    static bool& bChallenge() { return State().bChallenge; }
    static bool& bFirstDay() { return State().bFirstDay; }
    static bool& bFirstLogin() { return State().bFirstLogin; }
    static bool& bFirstClaimBonusWord() { return State().bFirstClaimBonusWord; }
    static bool& bFromLoadingSceneEnter() { return State().bFromLoadingSceneEnter; }
    static bool& bAutoOpenLv() { return State().bAutoOpenLv; }
    static bool& CanUseChinese() { return State().CanUseChinese; }

    // The loaded content: tables of the context's ContentSet (empty until start-up loads it).
    static std::vector<LevelData>& ltLevels() { return Table(Content().ltLevels); }
    // A pool is unset until start-up loads it.
    static ContentSet::ChallengePools& ltChallengeLevels() { return Content().ltChallengeLevels; }
    static std::vector<ThemeData>& ltThemes() { return Table(Content().ltThemes); }
    static Configurer& pConfigurer() { return Table(Content().pConfigurer); }
    static std::vector<StoreData>& ayStoreData() { return Table(Content().ayStoreData); }
    static std::vector<NotificationCfg>& ltNotifications() { return Table(Content().ltNotifications); }
    // Decoded while the loading screen runs: a reader before its hand-over waits for it.
    static EnglishTranslation& dictEnglishTranslation();
    static MapInfoData& pMapInfo() { return Table(Content().pMapInfo); }
    // The sign-in calendar's days and the lucky wheel's segments; empty when their files are not
    // shipped.
    static std::vector<SignInData>& ltSignIn() { return Table(Content().ltSignIn); }
    static std::vector<TurntableData>& ltTurntable() { return Table(Content().ltTurntable); }

    // The models: the inventory, and the map's tables and harvest questions (bound to the two
    // map ids above).
    static PropMng& pProp() { return engine::Context::Current().Get<PropMng>(); }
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
    // Makes day `d`'s next challenge the one to play (nChallengeDaySelect, nChallengeDifficulty,
    // nCurLevel); false when the day has nothing left to play.
    static bool SelectChallenge(int d);
    // An in-level function ("HintBall", "Refresh", "HintWord") unlocked by a tutorial: added to
    // ltUnlockFunc and the list saved; a name already there changes and saves nothing.
    static void UnlockFunc(const std::string& name);
    static bool IsUnlockFunc(std::string_view name);

    // A message box on the dialog layer, shown with `msg` under `s_title`; with a picture.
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
    static ContentSet& Content() { return engine::Context::Current().Get<ContentSet>(); }
    // A table before start-up has read its file reads as empty.
    template <class T>
    static T& Table(std::optional<T>& table) {
        return table ? *table : table.emplace();
    }
};
