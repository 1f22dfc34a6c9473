#include "startup/InitBaseData.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/ContentValidator.h"
#include "config/TutorialScripts.h"
#include "economy/inventory/OwedRewards.h"
#include "engine/core/Context.h"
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
#include "startup/GlobalState.h"
#include "startup/StartUpWorker.h"

namespace {

std::optional<ContentError>& Error() {
    return engine::Context::Current().Get<GlobalState>().contentError;
}

}  // namespace

const std::optional<ContentError>& InitBaseData::LoadError() {
    return Error();
}

bool InitBaseData::LoadContent() {
    std::optional<ContentError>& error = Error();
    error.reset();
    // Decoded into a check first, so the content checker's start-up rules run over the files
    // before the game sees them.
    ContentCheck check(engine::Resources::Root());
    auto translation = ContentReader::LoadText(ContentReader::kTranslationFile);
    std::vector<ContentError> problems;
    ContentReader::ReadAll(check.content, problems, ContentReader::kStartUp);
    if (!problems.empty()) {
        error = std::move(problems.front());
        return false;
    }
    // Reported in the files' order: the levels and the challenge pools come first.
    if (!translation) {
        error = translation.Error();
        return false;
    }
    // The translation file goes to the worker; FinishContent takes the table.
    engine::Context::Current().Get<StartUpWorker>().Start(std::string(ContentReader::kTranslationFile),
                                                          std::move(translation).Value());
    // A level the game cannot play (balls that do not spell their word, no words) stops here
    // with the checker's own message rather than on the level screen. The rules on the
    // translation table pass over it while it is decoded; FinishContent runs them.
    ContentValidator::StartUp().RunOn(check);
    if (!check.Violations().empty()) {
        error = check.Violations().front();
        return false;
    }
    engine::Context::Current().Get<ContentSet>() = std::move(check.content);
    // The map's flower table and harvest summary, and every layout the map can show (each is
    // read again whenever it is shown).
    ContentError mapError;
    if (!Global::pMap().Init(&mapError) ||
        !MapsMgr::CheckLayouts(Global::pConfigurer().nMaxMapNum, &mapError)) {
        error = mapError;
        return false;
    }
    // The language table is content too: a broken one stops start-up the same way.
    Lang::BindCanUseChinese(&Global::CanUseChinese());
    ContentRules::LanguageTable(check);
    if (!check.Violations().empty()) {
        error = check.Violations().front();
        return false;
    }
    // The tutorial scripts and their indexes: a broken one stops start-up like any content.
    if (auto tutorials = TutorialScripts::CheckAll(); !tutorials) {
        error = tutorials.Error();
        return false;
    }
    // Without the labels' font or an atlas the game would run with no text or white boxes.
    // Checked without decoding a picture: a few small reads.
    const std::string font = engine::FontCache::RegularFile();
    if (std::string reason = engine::FontCache::CheckFontFile(font); !reason.empty()) {
        error = ContentError{ContentError::Kind::MissingFile, font, "",
                             reason +
                                 " (the labels' font; install fonts-dejavu-core or name another "
                                 "font file in LETTERFALL_FONT)"};
        return false;
    }
    for (auto atlas : LoadMgr::kAtlases)
        if (auto problem = LoadMgr::CheckAtlas(atlas)) {
            error = ContentError{ContentError::Kind::BadContent, problem->sFile, "", problem->sReason};
            return false;
        }
    MDebug::Log("InitLevelData===count:" + std::to_string(Global::ltLevels().size()), MDebug::Color::cyan);
    return true;
}

bool InitBaseData::FinishContent() {
    std::optional<ContentError>& error = Error();
    StartUpWorker& worker = engine::Context::Current().Get<StartUpWorker>();
    if (error || !worker.Pending()) return !error;
    auto table = worker.Take();
    if (!table) {
        error = table.Error();
        engine::Log::Error(error->Message());
        return false;
    }
    ContentSet& content = engine::Context::Current().Get<ContentSet>();
    content.dictEnglishTranslation = std::move(table).Value();
    // Start-up's rules again, now with the table (those on it passed over it while it was
    // decoded): every target word has an entry. Over the content in play, moved into a check and
    // back, which keeps every level where it is.
    ContentCheck check(engine::Resources::Root());
    check.content = std::move(content);
    ContentValidator::StartUp().RunOn(check);
    content = std::move(check.content);
    if (!check.Violations().empty()) {
        error = check.Violations().front();
        engine::Log::Error(error->Message());
        return false;
    }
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
    if (Global::ltChallengePrefs().Repair(Global::ChallengeRules())) Global::ltChallengePrefs().Save();
    Global::ltChallengePrefs().CheckRefresh(engine::Clock::Now(), Global::ChallengeRules());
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
        engine::Log::Error(LoadError()->Message());
        return;
    }
    RestoreSavedState();
}

void InitBaseData::Start() {
    if (LoadError()) return;
    ComputeFirstDay();
    // A win saved by a game that died before its events went out.
    LevelWinEvents::Deliver();
}
