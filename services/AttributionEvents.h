#pragma once

#include <string_view>

#include "services/AnalyticsEvents.h"

// Every attribution event of the game. Each carries one parameter named like the event: the
// current level's 0-based index as text where the event names a level ("4" for the fifth
// level, which analytics calls Level_ID 5), the empty text otherwise.
class AttributionEvents {
public:
    // Under the daily rule of start-up.
    static void LoginDailyFirstday();
    // At every start-up.
    static void LoginDailyTimes();
    // With every "Level_Click".
    static void GameStartFirstdayPlay();
    static void LevelStart(int levelIndex);
    static void LevelGameComplete(int levelIndex);
    // The newest level won while the player is still in the first day.
    static void LevelFinFirstdayLevel(int levelIndex);
    static void LevelCompleteContinue(int levelIndex);
    static void LevelCompleteBack(int levelIndex);
    // A word hint sends LevelHintsUse and PropsLetterUseTimes.
    static void LevelHintsUse(int levelIndex);
    static void PropsLetterUseTimes();
    // A ball hint sends LevelBallUse and PropsBalluseTimes.
    static void LevelBallUse(int levelIndex);
    static void PropsBalluseTimes();
    static void PropsRefreshUseTimes();
    // place + "_Click" / "_Suc" / "_Return"; `place` is the member name of the reward place.
    static void AdPlace(std::string_view place, AdsStage stage);
    // A rewarded video asked for while one is loaded.
    static void AdRewardADTimes();
    // A rewarded request that ended with "fail".
    static void AdRewardAdNofill();
};
