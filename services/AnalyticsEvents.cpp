/*
 * Builds the game's analytics events and passes them to the shared SDKAnalytics instance. Each
 * event is one chain: TrackDict names it, Add appends its parameters and Send ends it. Small
 * helpers build the parameter sets that several events share and turn 0-based indexes into 1-based
 * ones. Timed events are linked by name alone: TimeEvent is called with the name that a later
 * event is sent under, so the start methods have to run before the events they time.
 */
#include "services/AnalyticsEvents.h"

#include <string>

#include "services/SDKAnalytics.h"

namespace {

// Anything but Ads is sent as "Free".
std::string_view LuckyTypeName(AnalyticsEvents::LuckyType type) {
    return type == AnalyticsEvents::LuckyType::Ads ? "Ads" : "Free";
}

// The whole event for callers that report just a level: index 4 is sent as Level_ID 5.
void LevelOnly(std::string_view event, int levelIndex, bool isNew) {
    SDKAnalytics::I().TrackDict(event).Add("Level_ID", levelIndex + 1).Add("IsNew", isNew).Send();
}

void CommodityOnly(std::string_view event, std::string_view sid, bool isNew) {
    SDKAnalytics::I().TrackDict(event).Add("Commodity_ID", sid).Add("IsNew", isNew).Send();
}

// Unlike a level index, maxLevel goes out unchanged, with no 1 added.
void MaxLevelOnly(std::string_view event, int maxLevel, bool isNew) {
    SDKAnalytics::I().TrackDict(event).Add("MaxLevel", maxLevel).Add("IsNew", isNew).Send();
}

// Returns the chain still open, so the caller must add its own parameters and finish with Send.
// Day 0, difficulty 2 and level index 9 give Date 1, Hard 3 and Level_ID 10.
SDKAnalytics& BeginChallenge(std::string_view event, int daySelect, int difficulty, int levelIndex) {
    return SDKAnalytics::I()
        .TrackDict(event)
        .Add("Date", daySelect + 1)
        .Add("Hard", difficulty + 1)
        .Add("Level_ID", levelIndex + 1);
}

}  // namespace

std::string_view AnalyticsEvents::AdsStageName(AdsStage stage) {
    switch (stage) {
        case AdsStage::Click:
            return "Click";
        case AdsStage::Suc:
            return "Suc";
        case AdsStage::Return:
            return "Return";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets a compiler
    // warn when a new stage is not handled.
    return "Click";
}

void AnalyticsEvents::StartLogin(bool firstBegin, bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Start_Login")
        .Add("LogType", "app")
        .Add("FirstBegin", firstBegin)
        .Add("IsNew", isNew)
        .Send();
}

// The name must stay identical to the one in StartBeginGame, since it is all that ties the timer
// to the event.
void AnalyticsEvents::StartBeginGameTimer() {
    SDKAnalytics::TimeEvent("Start_Begin_Game");
}

void AnalyticsEvents::StartBeginGame(bool isNew) {
    SDKAnalytics::I().TrackDict("Start_Begin_Game").Add("IsNew", isNew).Send();
}

void AnalyticsEvents::LevelClick(int levelIndex, bool firstBegin, bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Level_Click")
        .Add("Level_ID", levelIndex + 1)
        .Add("FirstBegin", firstBegin)
        .Add("IsNew", isNew)
        .Send();
}

// A replay or any level other than the newest is sent as "Continue".
void AnalyticsEvents::LevelStart(int levelIndex, bool newest, bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Level_Start")
        .Add("Level_ID", levelIndex + 1)
        .Add("LevelType", newest ? "New" : "Continue")
        .Add("IsNew", isNew)
        .Send();
    // Both timers start because the level may end either way. Renaming either event means changing
    // it here as well as where it is sent.
    SDKAnalytics::TimeEvent("Level_Quit");
    SDKAnalytics::TimeEvent("Level_Victory");
}

void AnalyticsEvents::LevelVictory(int levelIndex, int letterTips, int bollTips, int rewordWord, bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Level_Victory")
        .Add("Level_ID", levelIndex + 1)
        .Add("LetterTips", letterTips)
        .Add("BollTips", bollTips)
        .Add("RewordWord", rewordWord)
        .Add("IsNew", isNew)
        .Send();
}

void AnalyticsEvents::LevelQuit(int levelIndex, bool isNew) {
    LevelOnly("Level_Quit", levelIndex, isNew);
}

// LevelType is always "New" here; a challenge has no "Continue" case.
void AnalyticsEvents::ChallengeLevelStart(int daySelect, int difficulty, int levelIndex, bool isNew) {
    BeginChallenge("ChallengeLevel_Start", daySelect, difficulty, levelIndex)
        .Add("LevelType", "New")
        .Add("IsNew", isNew)
        .Send();
    // As in LevelStart, one timer for each way the challenge can end, under names separate from
    // those of ordinary levels.
    SDKAnalytics::TimeEvent("ChallengeLevel_Quit");
    SDKAnalytics::TimeEvent("ChallengeLevel_Victory");
}

// Carries no LetterTips, unlike LevelVictory.
void AnalyticsEvents::ChallengeLevelVictory(int daySelect, int difficulty, int levelIndex, int bollTips,
                                            int rewordWord, bool isNew) {
    BeginChallenge("ChallengeLevel_Victory", daySelect, difficulty, levelIndex)
        .Add("BollTips", bollTips)
        .Add("RewordWord", rewordWord)
        .Add("IsNew", isNew)
        .Send();
}

void AnalyticsEvents::ChallengeLevelQuit(int daySelect, int difficulty, int levelIndex, bool isNew) {
    BeginChallenge("ChallengeLevel_Quit", daySelect, difficulty, levelIndex).Add("IsNew", isNew).Send();
}

void AnalyticsEvents::TipsLetter(int levelIndex, bool isNew) {
    LevelOnly("Tips_Letter", levelIndex, isNew);
}

void AnalyticsEvents::TipsBoll(int levelIndex, bool isNew) {
    LevelOnly("Tips_Boll", levelIndex, isNew);
}

// The stage becomes part of the event name and the place a parameter: Click at "AdChest" sends
// "Ads_Click" with AdsType "AdChest". The name is kept in a local string so that it outlives the
// whole chain.
void AnalyticsEvents::Ads(AdsStage stage, std::string_view place, bool isNew) {
    std::string event = "Ads_" + std::string(AdsStageName(stage));
    SDKAnalytics::I().TrackDict(event).Add("AdsType", place).Add("IsNew", isNew).Send();
}

void AnalyticsEvents::ShopingOpen(StoreOpenType openType, bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Shoping_Open")
        .Add("OpenType", openType == StoreOpenType::Icon ? "Icon" : "NoGold")
        .Add("IsNew", isNew)
        .Send();
}

void AnalyticsEvents::ShopingCommodityClick(std::string_view sid, bool isNew) {
    CommodityOnly("Shoping_Commodity_Click", sid, isNew);
}

void AnalyticsEvents::ShopingCommodityBuy(std::string_view sid, bool isNew) {
    CommodityOnly("Shoping_Commodity_Buy", sid, isNew);
}

// Adds the transaction id to the product id, so two rewards for the same product can be told
// apart.
void AnalyticsEvents::ShopingCommodityReward(std::string_view sid, std::string_view transactionId,
                                             bool isNew) {
    SDKAnalytics::I()
        .TrackDict("Shoping_Commodity_Reward")
        .Add("Commodity_ID", sid)
        .Add("Dill_ID", transactionId)
        .Add("IsNew", isNew)
        .Send();
}

void AnalyticsEvents::PigBankOpen(int maxLevel, bool isNew) {
    MaxLevelOnly("Pig_Bank_Open", maxLevel, isNew);
}
void AnalyticsEvents::PigBankClick(int maxLevel, bool isNew) {
    MaxLevelOnly("Pig_Bank_Click", maxLevel, isNew);
}
void AnalyticsEvents::PigBankBuy(int maxLevel, bool isNew) {
    MaxLevelOnly("Pig_Bank_Buy", maxLevel, isNew);
}
void AnalyticsEvents::PigBankReward(int maxLevel, bool isNew) {
    MaxLevelOnly("Pig_Bank_Reward", maxLevel, isNew);
}

// LuckyNum is a constant 1, so each event counts as one. The wheel events carry no IsNew.
void AnalyticsEvents::LuckyWheelClick(LuckyType luckyType) {
    SDKAnalytics::I()
        .TrackDict("LuckyWheel_Click")
        .Add("LuckyType", LuckyTypeName(luckyType))
        .Add("LuckyNum", 1)
        .Send();
}

// The amount's parameter name depends on the prize: "Gold" with 50 sends LuckyGold 50. A propName
// of "Type" or "Num" would repeat the name of one of the fixed parameters.
void AnalyticsEvents::LuckyWheelReward(LuckyType luckyType, std::string_view propName, int amount) {
    SDKAnalytics::I()
        .TrackDict("LuckyWheel_Reward")
        .Add("LuckyType", LuckyTypeName(luckyType))
        .Add("Lucky" + std::string(propName), amount)
        .Add("LuckyNum", 1)
        .Send();
}

// Uses the same "Ads" and "Free" words as the wheel events, chosen here from a bool. dailyLevel is
// sent as given, without the 1 that level indexes get.
void AnalyticsEvents::DailyReward(bool doubled, int dailyLevel) {
    SDKAnalytics::I()
        .TrackDict("Daily_Reward")
        .Add("DailyType", doubled ? "Ads" : "Free")
        .Add("DailyLevel", dailyLevel)
        .Send();
}
