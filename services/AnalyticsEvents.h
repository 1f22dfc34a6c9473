#pragma once

#include <string_view>

// The three moments of a rewarded video that both services hear about.
enum class AdsStage { Click, Suc, Return };

// Every analytics event of the game, with its parameter names and value formats, so each one
// is written the same way wherever it is sent. The caller passes what the game knows:
// `isNew` is Global.bFirstDay, `firstBegin` Global.bFirstLogin, `maxLevel` Global.nMaxLevel,
// and level indexes, challenge days and difficulties are 0-based (they are sent 1-based).
class AnalyticsEvents {
public:
    enum class StoreOpenType { Icon, NoGold };
    enum class LuckyType { Ads, Free };

    static void StartLogin(bool firstBegin, bool isNew);
    // At start-up: "Start_Begin_Game" then carries the time until the loading screen starts.
    static void StartBeginGameTimer();
    static void StartBeginGame(bool isNew);
    static void LevelClick(int levelIndex, bool firstBegin, bool isNew);
    // `newest`: the level is the newest unlocked one. Starts the timers of "Level_Quit" and
    // "Level_Victory".
    static void LevelStart(int levelIndex, bool newest, bool isNew);
    static void LevelVictory(int levelIndex, int letterTips, int bollTips, int rewordWord, bool isNew);
    static void LevelQuit(int levelIndex, bool isNew);
    // Starts the timers of "ChallengeLevel_Quit" and "ChallengeLevel_Victory".
    static void ChallengeLevelStart(int daySelect, int difficulty, int levelIndex, bool isNew);
    static void ChallengeLevelVictory(int daySelect, int difficulty, int levelIndex, int bollTips,
                                      int rewordWord, bool isNew);
    static void ChallengeLevelQuit(int daySelect, int difficulty, int levelIndex, bool isNew);
    static void TipsLetter(int levelIndex, bool isNew);
    static void TipsBoll(int levelIndex, bool isNew);
    // `place` is the member name of the reward place.
    static void Ads(AdsStage stage, std::string_view place, bool isNew);
    static void ShopingOpen(StoreOpenType openType, bool isNew);
    // `sid` is the product's identifier.
    static void ShopingCommodityClick(std::string_view sid, bool isNew);
    static void ShopingCommodityBuy(std::string_view sid, bool isNew);
    static void ShopingCommodityReward(std::string_view sid, std::string_view transactionId, bool isNew);
    static void PigBankOpen(int maxLevel, bool isNew);
    static void PigBankClick(int maxLevel, bool isNew);
    static void PigBankBuy(int maxLevel, bool isNew);
    static void PigBankReward(int maxLevel, bool isNew);
    static void LuckyWheelClick(LuckyType luckyType);
    // `propName` is the member name of the prize's good ("Gold" sends "LuckyGold" = amount).
    static void LuckyWheelReward(LuckyType luckyType, std::string_view propName, int amount);
    // `doubled`: claimed with a video. `dailyLevel` is the sign-in index after the claim.
    static void DailyReward(bool doubled, int dailyLevel);

    static std::string_view AdsStageName(AdsStage stage);
};
