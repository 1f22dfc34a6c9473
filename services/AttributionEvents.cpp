/*
 * Sends attribution events to SDKAttribution through two local helpers, one passing an empty
 * parameter and the other the level index as text. The public methods keep no state and do no
 * filtering: a call sends its event at once, so callers decide when an event is due and which
 * events go together.
 */
#include "services/AttributionEvents.h"

#include <string>

#include "services/SDKAttribution.h"

namespace {

void Plain(std::string_view event) {
    SDKAttribution::TrackRichEvent(event, "");
}

void WithLevel(std::string_view event, int levelIndex) {
    SDKAttribution::TrackRichEvent(event, std::to_string(levelIndex));
}

}  // namespace

void AttributionEvents::LoginDailyFirstday() {
    Plain("LoginDaily_Firstday");
}
void AttributionEvents::LoginDailyTimes() {
    Plain("LoginDaily_Times");
}
void AttributionEvents::GameStartFirstdayPlay() {
    Plain("GameStart_Firstday_Play");
}
void AttributionEvents::LevelStart(int levelIndex) {
    WithLevel("LevelStart", levelIndex);
}
void AttributionEvents::LevelGameComplete(int levelIndex) {
    WithLevel("LevelGame_Complete", levelIndex);
}
void AttributionEvents::LevelFinFirstdayLevel(int levelIndex) {
    WithLevel("LevelFin_Firstday_Level", levelIndex);
}
void AttributionEvents::LevelCompleteContinue(int levelIndex) {
    WithLevel("LevelComplete_Continue", levelIndex);
}
void AttributionEvents::LevelCompleteBack(int levelIndex) {
    WithLevel("LevelComplete_Back", levelIndex);
}
void AttributionEvents::LevelHintsUse(int levelIndex) {
    WithLevel("LevelHints_Use", levelIndex);
}
void AttributionEvents::PropsLetterUseTimes() {
    Plain("PropsLetterUse_Times");
}
void AttributionEvents::LevelBallUse(int levelIndex) {
    WithLevel("LevelBall_Use", levelIndex);
}
void AttributionEvents::PropsBalluseTimes() {
    Plain("PropsBalluse_Times");
}
void AttributionEvents::PropsRefreshUseTimes() {
    Plain("PropsRefreshUse_Times");
}

// The stage text comes from AnalyticsEvents::AdsStageName, so changing a name there also changes
// the event names sent here. Both views are turned into strings because string_view has no
// operator+; the joined temporary lives until Plain returns, which keeps the view passed to it
// valid.
void AttributionEvents::AdPlace(std::string_view place, AdsStage stage) {
    Plain(std::string(place) + "_" + std::string(AnalyticsEvents::AdsStageName(stage)));
}

void AttributionEvents::AdRewardADTimes() {
    Plain("AdRewardAD_times");
}
void AttributionEvents::AdRewardAdNofill() {
    Plain("AdRewardAd_Nofill");
}
