#include "startup/InitBaseData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ContentReader.h"
#include "economy/inventory/OwedRewards.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "foundation/Lang.h"
#include "foundation/MDebug.h"
#include "foundation/SavedMoment.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "services/LevelWinEvents.h"
#include "startup/Global.h"

namespace {

template <class T>
bool Take(ContentResult<T>&& result, T& into, std::optional<ContentError>& error) {
    if (!result) {
        error = result.Error();
        return false;
    }
    into = std::move(result).Value();
    return true;
}

}  // namespace

bool InitBaseData::LoadContent() {
    s_error.reset();
    if (!Take(ContentReader::LoadConfigurer(ContentReader::kConfigurerFile), Global::pConfigurer, s_error))
        return false;
    if (!Take(ContentReader::LoadStores(ContentReader::kStoresFile), Global::ayStoreData, s_error))
        return false;
    if (!Take(ContentReader::LoadLevels(ContentReader::kLevelFile), Global::ltLevels, s_error)) return false;
    Global::ltChallengeLevels.clear();
    for (auto file : ContentReader::kChallengeFiles) {
        std::vector<LevelData> pool;
        if (!Take(ContentReader::LoadLevels(file), pool, s_error)) return false;
        Global::ltChallengeLevels.push_back(std::move(pool));
    }
    if (!Take(ContentReader::LoadThemes(ContentReader::kThemeFile), Global::ltThemes, s_error)) return false;
    if (!Take(ContentReader::LoadMapInfo(ContentReader::kMapInfoFile), Global::pMapInfo, s_error))
        return false;
    if (!Take(ContentReader::LoadNotifications(ContentReader::kNotificationFile), Global::ltNotifications,
              s_error))
        return false;
    std::vector<NotificationMessageCfg> messages;
    if (!Take(ContentReader::LoadNotificationMessages(ContentReader::kNotificationMessageFile), messages,
              s_error))
        return false;
    NotificationMessageCfg::nmlist = std::move(messages);
    if (!Take(ContentReader::LoadTranslation(ContentReader::kTranslationFile), Global::dictEnglishTranslation,
              s_error))
        return false;
    // The map's flower table and harvest summary, and every layout the map can show (each is
    // read again whenever it is shown).
    ContentError mapError;
    if (!Global::pMap.Init(&mapError) || !MapsMgr::CheckLayouts(Global::pConfigurer.nMaxMapNum, &mapError)) {
        s_error = mapError;
        return false;
    }
    // The language table is content too: a broken one stops start-up the same way.
    Lang::BindCanUseChinese(&Global::CanUseChinese);
    std::string langError;
    if (!Lang::LoadTable(&langError)) {
        // The message already names the file; keep it whole as the reason.
        const std::string prefix = Lang::PATH + ": ";
        if (langError.rfind(prefix, 0) == 0) langError.erase(0, prefix.size());
        s_error = ContentError{ContentError::Kind::BadContent, Lang::PATH, "", langError};
        return false;
    }
    MDebug::Log("InitLevelData===count:" + std::to_string(Global::ltLevels.size()), MDebug::Color::cyan);
    return true;
}

void InitBaseData::RestoreSavedState() {
    Global::nMaxLevel = StorageMgr::GetInt(Storage::MaxLevel, Global::nMaxLevel);
    // Progress is a level of this game: a win never saves more than the last level's index.
    const int last = std::max(0, static_cast<int>(Global::ltLevels.size()) - 1);
    if (Global::nMaxLevel < 0 || Global::nMaxLevel > last) {
        const int clamped = std::clamp(Global::nMaxLevel, 0, last);
        engine::Log::Warning("StorageMgr: \"" + Storage::MaxLevel + "\" holds " +
                             std::to_string(Global::nMaxLevel) + ", outside the " + std::to_string(last + 1) +
                             " levels; playing on from level " + std::to_string(clamped + 1));
        Global::nMaxLevel = clamped;
    }
    Global::nMaxMapId = StorageMgr::GetInt(Storage::MaxMapId, Global::nMaxMapId);
    Global::bFirstClaimBonusWord = StorageMgr::GetBool("bFirstClaimBonusWord", false);
    Global::bFirstLogin = StorageMgr::GetBool("bFirstLogin", true);
    if (Global::bFirstLogin) StorageMgr::SetBool("bFirstLogin", false);
    Global::ltUnlockFunc = StorageMgr::GetObject<std::vector<std::string>>(Storage::UnlockFunc, "[]");
    Global::ltChallengePrefs = StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
    Global::pProp.Init();
    // A chest won by a game that died or was left before its claim.
    OwedRewards::PayAtStart(Global::pProp);
}

void InitBaseData::ComputeFirstDay() {
    engine::DateTime now = engine::Clock::Now();
    constexpr int64_t kDay = 86400;
    engine::DateTime nextDaily = SavedMoment::Read("LoginDaily_FirstdaySec", kDay, now).value_or(now);
    if (!(nextDaily > now)) {
        AttributionEvents::LoginDailyFirstday();
        StorageMgr::SetDateTime("LoginDaily_FirstdaySec", now.AddDays(1));
    }

    AttributionEvents::LoginDailyTimes();

    engine::DateTime firstDayEnd;
    std::string saved = StorageMgr::GetString("FirstdayOneSec", "");
    auto parsed = saved.empty() ? std::nullopt : engine::DateTime::Parse(saved);
    if (!saved.empty() && !parsed)
        engine::Log::Warning("storage: \"FirstdayOneSec\" holds \"" + saved +
                             "\", not a date-time; starting the first day afresh");
    if (parsed) {
        firstDayEnd = SavedMoment::Bound("FirstdayOneSec", *parsed, kDay, now);
    } else {
        firstDayEnd = now.AddDays(1);
        StorageMgr::SetDateTime("FirstdayOneSec", firstDayEnd);
    }
    Global::bFirstDay = now < firstDayEnd;

    AnalyticsEvents::StartLogin(Global::bFirstLogin, Global::bFirstDay);
    AnalyticsEvents::StartBeginGameTimer();
}

void InitBaseData::Awake() {
    if (!LoadContent()) {
        engine::Log::Error(s_error->Message());
        return;
    }
    RestoreSavedState();
}

void InitBaseData::Start() {
    if (s_error) return;
    ComputeFirstDay();
    // A win saved by a game that died before its events went out.
    LevelWinEvents::Deliver();
}
