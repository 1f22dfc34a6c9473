#include "startup/InitBaseData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentValidator.h"
#include "config/TutorialScripts.h"
#include "economy/inventory/OwedRewards.h"
#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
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

template <class T>
bool TakeOptional(ContentResult<T>&& result, T& into, std::optional<ContentError>& error) {
    if (!result && result.Error().eKind == ContentError::Kind::MissingFile) {
        engine::Log::Warning(result.Error().Message() + "; it stays empty");
        into = {};
        return true;
    }
    return Take(std::move(result), into, error);
}

}  // namespace

bool InitBaseData::LoadContent() {
    s_error.reset();
    if (!Take(ContentReader::LoadConfigurer(ContentReader::kConfigurerFile), Global::pConfigurer(), s_error))
        return false;
    if (!Take(ContentReader::LoadStores(ContentReader::kStoresFile), Global::ayStoreData(), s_error))
        return false;
    // The level files and the translation are decoded into a check, so the content checker's
    // start-up rules run over them before the game sees them.
    ContentCheck check(engine::Resources::Root());
    ContentSet& decoded = check.content;
    if (!Take(ContentReader::LoadLevels(ContentReader::kLevelFile), decoded.ltLevels.emplace(), s_error))
        return false;
    for (std::size_t d = 0; d < ContentReader::kChallengeFiles.size(); ++d)
        if (!Take(ContentReader::LoadLevels(ContentReader::kChallengeFiles[d]),
                  decoded.ltChallengeLevels[d].emplace(), s_error))
            return false;
    if (!Take(ContentReader::LoadThemes(ContentReader::kThemeFile), Global::ltThemes(), s_error))
        return false;
    // Without its file the sign-in or the wheel is simply empty; a broken one stops here.
    if (!TakeOptional(ContentReader::LoadSignIn(ContentReader::kSignInFile), Global::ltSignIn(), s_error))
        return false;
    if (!TakeOptional(ContentReader::LoadTurntable(ContentReader::kTurntableFile), Global::ltTurntable(),
                      s_error))
        return false;
    if (!Take(ContentReader::LoadMapInfo(ContentReader::kMapInfoFile), Global::pMapInfo(), s_error))
        return false;
    if (!Take(ContentReader::LoadNotifications(ContentReader::kNotificationFile), Global::ltNotifications(),
              s_error))
        return false;
    std::vector<NotificationMessageCfg> messages;
    if (!Take(ContentReader::LoadNotificationMessages(ContentReader::kNotificationMessageFile), messages,
              s_error))
        return false;
    NotificationMessageCfg::nmlist = std::move(messages);
    if (!Take(ContentReader::LoadTranslation(ContentReader::kTranslationFile),
              decoded.dictEnglishTranslation.emplace(), s_error))
        return false;
    // A level the game cannot play (balls that do not spell their word, no words) stops here
    // with the checker's own message rather than on the level screen.
    ContentValidator::StartUp().RunOn(check);
    if (!check.Violations().empty()) {
        s_error = check.Violations().front();
        return false;
    }
    Global::ltLevels() = std::move(*decoded.ltLevels);
    Global::ltChallengeLevels().clear();
    for (auto& pool : decoded.ltChallengeLevels) Global::ltChallengeLevels().push_back(std::move(*pool));
    Global::dictEnglishTranslation() = std::move(*decoded.dictEnglishTranslation);
    // The map's flower table and harvest summary, and every layout the map can show (each is
    // read again whenever it is shown).
    ContentError mapError;
    if (!Global::pMap().Init(&mapError) ||
        !MapsMgr::CheckLayouts(Global::pConfigurer().nMaxMapNum, &mapError)) {
        s_error = mapError;
        return false;
    }
    // The language table is content too: a broken one stops start-up the same way.
    Lang::BindCanUseChinese(&Global::CanUseChinese());
    std::string langError;
    if (!Lang::LoadTable(&langError)) {
        // The message already names the file; keep it whole as the reason.
        const std::string prefix = Lang::PATH + ": ";
        if (langError.rfind(prefix, 0) == 0) langError.erase(0, prefix.size());
        s_error = ContentError{ContentError::Kind::BadContent, Lang::PATH, "", langError};
        return false;
    }
    // The tutorial scripts and their indexes: a broken one stops start-up like any content.
    if (auto tutorials = TutorialScripts::CheckAll(); !tutorials) {
        s_error = tutorials.Error();
        return false;
    }
    // Without the labels' font or an atlas the game would run with no text or white boxes.
    // Checked without decoding a picture: a few small reads.
    const std::string font = engine::FontCache::RegularFile();
    if (std::string reason = engine::FontCache::CheckFontFile(font); !reason.empty()) {
        s_error = ContentError{ContentError::Kind::MissingFile, font, "",
                               reason +
                                   " (the labels' font; install fonts-dejavu-core or name another "
                                   "font file in LETTERFALL_FONT)"};
        return false;
    }
    for (auto atlas : LoadMgr::kAtlases)
        if (auto problem = LoadMgr::CheckAtlas(atlas)) {
            s_error = ContentError{ContentError::Kind::BadContent, problem->sFile, "", problem->sReason};
            return false;
        }
    MDebug::Log("InitLevelData===count:" + std::to_string(Global::ltLevels().size()), MDebug::Color::cyan);
    return true;
}

void InitBaseData::RestoreSavedState() {
    Global::nMaxLevel() = StorageMgr::GetInt(Storage::MaxLevel, Global::nMaxLevel());
    // Progress is a level of this game: a win never saves more than the last level's index.
    const int last = std::max(0, static_cast<int>(Global::ltLevels().size()) - 1);
    if (Global::nMaxLevel() < 0 || Global::nMaxLevel() > last) {
        const int clamped = std::clamp(Global::nMaxLevel(), 0, last);
        engine::Log::Warning("StorageMgr: \"" + Storage::MaxLevel + "\" holds " +
                             std::to_string(Global::nMaxLevel()) + ", outside the " +
                             std::to_string(last + 1) + " levels; playing on from level " +
                             std::to_string(clamped + 1));
        Global::nMaxLevel() = clamped;
    }
    Global::nMaxMapId() = StorageMgr::GetInt(Storage::MaxMapId, Global::nMaxMapId());
    Global::bFirstClaimBonusWord() = StorageMgr::GetBool("bFirstClaimBonusWord", false);
    Global::bFirstLogin() = StorageMgr::GetBool("bFirstLogin", true);
    if (Global::bFirstLogin()) StorageMgr::SetBool("bFirstLogin", false);
    Global::ltUnlockFunc() = StorageMgr::GetObject<std::vector<std::string>>(Storage::UnlockFunc, "[]");
    Global::ltChallengePrefs() = StorageMgr::GetObject<ChallengeData>(Storage::ChallengePrefs, "{}");
    Global::pProp().Init();
    // A chest won by a game that died or was left before its claim.
    OwedRewards::PayAtStart(Global::pProp());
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
    Global::bFirstDay() = now < firstDayEnd;

    AnalyticsEvents::StartLogin(Global::bFirstLogin(), Global::bFirstDay());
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
