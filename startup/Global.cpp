/*
 * Turns the indexes in the shared state into the level being played, and gives screens one way to
 * open dialogs and adverts. A challenge takes two steps: SelectChallenge stores the difficulty and
 * level index, then InitChallengeLeveData points pCurLevel at that entry. Ordinary play sets
 * nCurLevel and calls InitLevelData. Rewarded videos and interstitials share
 * tThowInterstitialTime, so a video watched to its end also holds back the next interstitial.
 */
#include "startup/Global.h"

#include <algorithm>
#include <limits>

#include "engine/time/Clock.h"
#include "foundation/AudioMgr.h"
#include "foundation/ListExtend.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "startup/DialogFactories.h"
#include "startup/InitBaseData.h"

namespace {

// Entry `index` of `levels` with its per-play counters at 0, or none past either end.
LevelData* StartLevel(std::vector<LevelData>& levels, int index) {
    // Tested as an int before the cast, since a negative index would become a huge size_t. With 10
    // levels, 9 is the last and 10 gives null.
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    LevelData& level = levels[static_cast<size_t>(index)];
    // The entry belongs to the loaded table and outlives a play, so counts left from an earlier
    // one would carry over.
    level.nLetterTipsUseCount = 0;
    level.nBollTipsUseCount = 0;
    level.nFindBonusWordCount = 0;
    return &level;
}

}  // namespace

EnglishTranslation& Global::dictEnglishTranslation() {
    // Returns at once when nothing is pending. Its result is not used here: after a failure the
    // reason stays in InitBaseData::LoadError.
    InitBaseData::FinishContent();
    return Table(Content().dictEnglishTranslation);
}

void Global::InitLevelData() {
    // pCurLevel points into the table itself, so it holds only while that vector keeps its
    // elements in place.
    pCurLevel() = StartLevel(ltLevels(), nCurLevel());
}

void Global::InitChallengeLeveData() {
    const int difficulty = nChallengeDifficulty();
    auto& pools = ltChallengeLevels();
    // A pool that start-up has not loaded has no levels either.
    if (difficulty < 0 || difficulty >= static_cast<int>(pools.size()) ||
        !pools[static_cast<size_t>(difficulty)]) {
        // Cleared so that the level played before does not stay current.
        pCurLevel() = nullptr;
        return;
    }
    pCurLevel() = StartLevel(*pools[static_cast<size_t>(difficulty)], nCurLevel());
    if (pCurLevel()) ListExtend::RandomSort(pCurLevel()->words);
}

ChallengeSchedule Global::ChallengeRules() {
    ChallengeSchedule schedule;
    for (size_t d = 0; d < schedule.poolSizes.size() && d < ltChallengeLevels().size(); ++d)
        if (const auto& pool = ltChallengeLevels()[d]) schedule.poolSizes[d] = static_cast<int>(pool->size());
    schedule.maxDays = nChallengeMaxLv();
    return schedule;
}

bool Global::SelectChallenge(int d) {
    // An empty pick leaves the day, difficulty and level as they were. After a pick, pCurLevel is
    // still the former level until InitChallengeLeveData runs.
    const auto pick = ltChallengePrefs().Next(d);
    if (!pick) return false;
    nChallengeDaySelect() = d;
    nChallengeDifficulty() = pick->difficulty;
    nCurLevel() = pick->level;
    return true;
}

void Global::UnlockFunc(const std::string& name) {
    if (IsUnlockFunc(name)) return;
    ltUnlockFunc().push_back(name);
    // The whole list is written each time; RestoreSavedState reads it back at the next start.
    StorageMgr::SetObject(Storage::UnlockFunc, ltUnlockFunc());
}

bool Global::IsUnlockFunc(std::string_view name) {
    return std::find(ltUnlockFunc().begin(), ltUnlockFunc().end(), name) != ltUnlockFunc().end();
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

const DialogFactories& Global::Dialogs() {
    return engine::Context::Current().Get<DialogFactories>();
}

StoreDialog* Global::CreateStoreDialog(bool is_store_open) {
    return DialogFactories::Required(Dialogs().store, "CreateStoreDialog")(is_store_open);
}

RewardDialog* Global::CreateRewardDialog() {
    return DialogFactories::Required(Dialogs().reward, "CreateRewardDialog")();
}

void Global::CreatePigBankDialog() {
    DialogFactories::Required(Dialogs().pigBank, "CreatePigBankDialog")();
}

EndPigBankDialog* Global::CreateEndPigBankDialog(int addGold, int bankBefore, int bankAfter) {
    return DialogFactories::Required(Dialogs().endPigBank, "CreateEndPigBankDialog")(addGold, bankBefore,
                                                                                     bankAfter);
}

GiftDialog* Global::CreateGiftDialog(bool isEnter, std::function<void()> closeBack) {
    return DialogFactories::Required(Dialogs().gift, "CreateGiftDialog")(isEnter, std::move(closeBack));
}

void Global::ShowRewardedVideo(std::function<void(const std::string&)> callback, SDKADV::REWARD_PLACE place) {
    const std::string name(SDKADV::PlaceName(place));
    // This way out comes before the music is paused and the click is reported, so nothing has to
    // be undone.
    if (!SDKADV::I().IsRewardReady()) {
        if (callback) callback("noready");
        CreateMsgBox("The video is preparing.", "");
        return;
    }
    if (AudioMgr* audio = AudioMgr::I()) audio->PauseMusic();
    AttributionEvents::AdPlace(name, AdsStage::Click);
    AnalyticsEvents::Ads(AdsStage::Click, name, bFirstDay());
    AttributionEvents::AdRewardADTimes();
    // The callback owns its copy of `name` and the moved `callback`, so neither depends on this
    // call still running.
    SDKADV::I().ShowRewardedAd(
        [name, callback = std::move(callback)](const std::string& result) {
            if (result == "succ") {
                // A video watched to its reward counts as a full-screen advert for the pacing.
                tThowInterstitialTime() = engine::Clock::Now();
                AttributionEvents::AdPlace(name, AdsStage::Suc);
                AnalyticsEvents::Ads(AdsStage::Suc, name, bFirstDay());
            } else if (result == "fail") {
                AttributionEvents::AdRewardAdNofill();
            }
            // Reached for every result; "close" gets these events alone. The caller's callback
            // comes last, once the events are sent and the music resumed.
            AttributionEvents::AdPlace(name, AdsStage::Return);
            AnalyticsEvents::Ads(AdsStage::Return, name, bFirstDay());
            if (AudioMgr* audio = AudioMgr::I()) audio->ResumeMusic();
            if (callback) callback(result);
        },
        place);
}

void Global::ShowInterstitial() {
    // The level must be strictly past the limit: with a condition of 5, level 5 shows nothing and
    // 6 may.
    if (!(nMaxLevel() > pConfigurer().nInterstitialCondition1)) return;
    const engine::DateTime now = engine::Clock::Now();
    // GlobalState starts the time at year 1, so the interval counts as over until an advert sets
    // it.
    const double since = static_cast<double>(now.ToSeconds() - tThowInterstitialTime().ToSeconds());
    if (since < pConfigurer().nInterstitialCondition2) return;
    // The time moves only when an advert was shown, so a refused attempt does not restart the
    // wait.
    if (SDKADV::I().ShowInterstitial()) tThowInterstitialTime() = now;
}

Global::MaxMapLastLevel::operator int() const {
    const int last = pMap().MaxLvOfMap(nMaxMapId());
    // The largest int keeps a level index below the map's end.
    return last > 0 ? last : std::numeric_limits<int>::max();
}
