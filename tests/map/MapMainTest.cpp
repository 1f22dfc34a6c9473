// The map screen's controller: the feature entrances and their one-time reveal, the harvest
// button and its countdown, the answer to a level that opens the harvest, the first start
// that completes the switch from the loading screen, and the return from a level.

#include "map/MapMain.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/PigBankData.h"
#include "economy/RateUsDialog.h"
#include "economy/RewardDialog.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/Chest.h"
#include "map/LvDialog.h"
#include "map/MapHarvest.h"
#include "map/MapRes.h"
#include "tests/map/MapMainFixture.h"
#include "widgets/MButton.h"

namespace {

using Judge = void (MapMain::*)(bool, MapMain::Callback);
using Button = engine::Handle<engine::Node> MapMain::*;

// The button is passed as a pointer to member, so the handle is read afresh at each call. An empty
// handle counts as not shown, and ActiveSelf looks at the button's own flag, whatever its parents
// are.
bool Shown(const MapMain* main, Button button) {
    engine::Node* node = (main->*button).Get();
    return node && node->ActiveSelf();
}

// A reveal is recognised by the Animation on the button's own node. A missing node or clip also
// gives false, so a check that nothing is revealing means something only next to a check that the
// button is shown.
bool Revealing(const MapMain* main, Button button) {
    engine::Node* node = (main->*button).Get();
    auto* clip = node ? node->GetComponent<engine::Animation>() : nullptr;
    return clip && clip->IsPlaying();
}

// Gives an empty string when the node, its image or the sprite is missing, so a wrong setup fails
// the name comparison instead of crashing.
std::string SpriteOf(engine::Node* node) {
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
}

// Each judge takes a continuation and must call it exactly once, either at once or when the reveal
// has played. The test counts these calls to tell a silent showing from an animated one.
TEST_F(MapMainTest, AnEntranceShowsFromItsLevelAndIsRevealedWithItsAnimationOnlyOnce) {
    struct Case {
        const char* what;
        int Configurer::*condition;
        Button button;
        Judge judge;
        MapEnterType type;
    } cases[] = {
        {"piggy bank", &Configurer::nPigCondition, &MapMain::pigBtn, &MapMain::_judgePigEnterBtn,
         MapEnterType::Pig},
        {"themes", &Configurer::nThemeCondition, &MapMain::themeBtn, &MapMain::_judgeThemeEnterBtn,
         MapEnterType::Theme},
        {"store", &Configurer::nStoreCondition, &MapMain::storeBtn, &MapMain::_judgeStoreEnterBtn,
         MapEnterType::Store},
    };
    for (const Case& c : cases) {
        // Both runs of an entrance use the same storage key. The restart and SetUp must leave it
        // unset, or the second run would find the entrance revealed already and fail the IsHave
        // check.
        for (bool isStart : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (isStart ? " at the first start" : " on a return"));
            RestartProcess();
            SetUp();
            MapMain* main = OpenMap();
            // The level comes from the configuration, so the test follows a changed value. It must
            // be above zero because the first judge runs at one level less.
            const int level = Global::pConfigurer().*c.condition;
            ASSERT_GT(level, 0);
            const std::string key = MapEnterKey(c.type);
            int followed = 0;
            auto next = [&] { ++followed; };

            Global::nMaxLevel() = level - 1;
            (main->*c.judge)(isStart, next);
            EXPECT_FALSE(Shown(main, c.button)) << "one level short";
            EXPECT_EQ(followed, 1);
            EXPECT_FALSE(StorageMgr::IsHave(key));

            Global::nMaxLevel() = level;
            (main->*c.judge)(isStart, next);
            EXPECT_TRUE(Shown(main, c.button)) << "exactly at its level";
            EXPECT_TRUE(StorageMgr::GetBool(key)) << "the reveal is remembered";
            // At a first start the entrance appears without its animation, yet the key is stored
            // just the same.
            EXPECT_EQ(Revealing(main, c.button), !isStart);
            // The count stood at 1 after the judge one level short. A first start calls on at once
            // and makes it 2; on a return it stays 1 until the animation ends.
            EXPECT_EQ(followed, isStart ? 2 : 1) << "a reveal holds the next judge back";
            // Long enough for the reveal to finish and release the held call. At a first start the
            // count must stay at 2, so a second call for the same judge would show here.
            Advance(0.55);
            EXPECT_EQ(followed, 2);

            // Revealed once: later judges show it silently.
            (main->*c.button)->GetComponent<engine::Animation>()->Stop();
            (main->*c.judge)(false, next);
            EXPECT_TRUE(Shown(main, c.button));
            EXPECT_FALSE(Revealing(main, c.button));
            // No time has passed since the last judge, so the third call came at once: with the
            // key stored, even a return does not wait for an animation.
            EXPECT_EQ(followed, 3);
        }
    }
}

TEST_F(MapMainTest, ThePiggyBankShinesOnlyWhileItCanBeBought) {
    struct Case {
        int bankGold;
        bool shines;
    } cases[] = {{100, false}, {1600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bankGold);
        RestartProcess();
        SetUp();
        // The gold and the level must be in place before the map opens, because the animation is
        // read right after opening with no further judge.
        PigBankData::instance().SetPigBankGold(c.bankGold);
        Global::nMaxLevel() = Global::pConfigurer().nPigCondition;
        MapMain* main = OpenMap();
        auto* skeleton = main->pigBtn->Find("Image")->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->AnimationName() == "shine", c.shines);
    }
}

TEST_F(MapMainTest, TheFirstStartRevealsTheEntrancesAlreadyEarnedSilently) {
    Global::nMaxLevel() = 50;
    // The fixture lets the gift offer end at the present moment. Moving the end an hour ahead
    // gives the gift's button a reason to appear.
    StorageMgr::SetDateTime(Storage::GiftExiTime, engine::Clock::Now().AddSeconds(3600));
    // The first entry, from the loading screen.
    Global::bFromLoadingSceneEnter() = true;
    // OpenMap is not used here: it waits until the map is built, and those frames could run past
    // the gift's entrance that is checked below.
    SceneMgr::LoadScene("MapScene", true, nullptr, 1);
    AdvanceFrames(2);
    MapMain* main = Main();
    ASSERT_NE(main, nullptr);
    // The gift's button plays its entrance at every first start; the row goes on after it.
    EXPECT_TRUE(Shown(main, &MapMain::giftBtn));
    EXPECT_TRUE(Revealing(main, &MapMain::giftBtn));
    // The gift's animation holds back the judges after it, so the other buttons can be checked
    // only once it has ended.
    Advance(0.6);
    for (Button button : {&MapMain::pigBtn, &MapMain::themeBtn, &MapMain::storeBtn, &MapMain::turntableBtn,
                          &MapMain::dailyBtn}) {
        EXPECT_TRUE(Shown(main, button));
        EXPECT_FALSE(Revealing(main, button));
    }
    // Entrances shown silently are remembered as well, otherwise the next return from a level
    // would animate them.
    for (MapEnterType type : {MapEnterType::Pig, MapEnterType::Gift, MapEnterType::Theme, MapEnterType::Store,
                              MapEnterType::Turntable, MapEnterType::Daily})
        EXPECT_TRUE(StorageMgr::GetBool(MapEnterKey(type))) << MapEnterKey(type);
    // The gift's key is stored by now, but unlike the other entrances its button animates again,
    // so the callback of the whole refresh has to wait for it.
    bool done = false;
    main->_refresh(true, [&] { done = true; });
    EXPECT_FALSE(done) << "the gift's entrance again";
    Advance(0.6);
    EXPECT_TRUE(done);
}

TEST_F(MapMainTest, AFeatureEarnedInALevelIsRevealedOnTheReturn) {
    Global::nMaxLevel() = Global::pConfigurer().nStoreCondition - 1;
    MapMain* main = OpenMap();
    EXPECT_FALSE(Shown(main, &MapMain::storeBtn));
    Leave();
    // The level rises while the map is parked, so the judging has to happen on the return. The
    // same controller survives the trip, which is why `main` can still be used.
    Global::nMaxLevel() += 1;
    Return();
    EXPECT_TRUE(Shown(main, &MapMain::storeBtn));
    EXPECT_TRUE(Revealing(main, &MapMain::storeBtn));
    EXPECT_TRUE(StorageMgr::GetBool(MapEnterKey(MapEnterType::Store)));
}

// The harvest text drops whole days while the gift text counts them: 90005 seconds are one day and
// 3605 seconds, so both show 01:00:05 and the gift adds 1d. Negative time shows as zero.
TEST_F(MapMainTest, CountdownsShowHoursMinutesAndSecondsTheGiftAlsoDays) {
    struct Case {
        int seconds;
        const char* harvest;
        const char* gift;
    } cases[] = {
        {0, "00:00:00", "0d 00:00:00"},
        {59, "00:00:59", "0d 00:00:59"},
        {3661, "01:01:01", "0d 01:01:01"},
        {4 * 3600, "04:00:00", "0d 04:00:00"},
        {25 * 3600 + 5, "01:00:05", "1d 01:00:05"},
        {-3, "00:00:00", "0d 00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapMain::HarvestCountdownText(c.seconds), c.harvest) << c.seconds;
        EXPECT_EQ(MapMain::GiftCountdownText(c.seconds), c.gift) << c.seconds;
    }
}

TEST_F(MapMainTest, WhenTheCountdownEndsTheGrownBedsBloomAndTheButtonTurnsReadyWithoutATap) {
    Global::nMaxLevel() = 19;
    // Must come before the map opens. Otherwise the OutputTime level already passed at level 19
    // would open the harvest and cut the 90 seconds short.
    AnnounceLevelFunctions();
    StorageMgr::SetDateTime(Storage::OutputTime, engine::Clock::Now().AddSeconds(90));
    MapMain* main = OpenMap();
    EXPECT_FALSE(main->isCanHarvest);
    EXPECT_TRUE(main->cdObj->ActiveSelf());
    // The seconds are left out because the clock may run while the map is being built. From
    // 00:01:30 up to thirty seconds can pass before the minute changes.
    EXPECT_EQ(main->countdown->GetText().substr(0, 6), "00:01:");
    EXPECT_EQ(SpriteOf(main->harvestBtn.Get()), "harvest_0");
    for (Flower* plot : Plots()) EXPECT_EQ(plot->curSt, FlowerStatus::Bud);

    // One second more than the full wait, so the moment is passed however long the building took.
    // Nothing is tapped: the countdown itself must refresh the button and the plots.
    Advance(91);
    EXPECT_TRUE(main->isCanHarvest);
    EXPECT_FALSE(main->cdObj->ActiveSelf());
    EXPECT_EQ(main->countdown->GetText(), "00:00:00");
    EXPECT_EQ(SpriteOf(main->harvestBtn.Get()), "harvest_1");
    for (Flower* plot : Plots()) EXPECT_EQ(plot->curSt, FlowerStatus::Blooming);
}

TEST_F(MapMainTest, ALevelThatOpensTheHarvestMakesItReadyAtOnce) {
    struct Case {
        const char* what;
        LvType type;
        bool opens;
    } cases[] = {{"an OutputTime level", LvType::OutputTime, true},
                 {"an ordinary level", LvType::Ordinary, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        SetUp();
        MapMain* main = OpenMap();
        // A cool-down still running is cut short too.
        StorageMgr::SetDateTime(Storage::OutputTime, engine::Clock::Now().AddSeconds(3600));
        // The map was opened before the new moment was stored, so the button has to be judged
        // again to pick up the running cool-down.
        main->_judgeHarvestBtn();
        ASSERT_FALSE(main->isCanHarvest);
        // The results are read without advancing a frame, so the listener has to do its work
        // within the emit.
        DispatcherMgr::Emit(MapRules::kLvFunctionEvent, false, c.type);
        EXPECT_EQ(main->isCanHarvest, c.opens);
        EXPECT_EQ(MapHarvest::IsReady(), c.opens);
        EXPECT_EQ(main->cdObj->ActiveSelf(), !c.opens);
    }
}

TEST_F(MapMainTest, PassingTheOutputTimeLevelPlantsTheNewBedFromItsLowestPlotUp) {
    Global::nMaxLevel() = 7;
    OpenMap();
    ASSERT_FALSE(MapHarvest::IsOpen());
    Flowers* bed = Scroll()->FindBed(3);
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(bed->curSt, FlowerGroupStatus::Lock);
    Leave();
    Global::nMaxLevel() = 8;  // level 8, an OutputTime level, has just been won
    Return();

    // Watch the plots of the bed leave their locked state one after another.
    std::vector<std::pair<Flower*, int>> planted;
    bool shieldedThroughout = true;
    for (int frame = 0; frame < 90; ++frame) {
        for (auto& handle : bed->flowers) {
            Flower* plot = handle.Get();
            // A plot is recorded once, with the first frame in which it was no longer locked, so
            // the list keeps the order of planting.
            const bool seen =
                std::any_of(planted.begin(), planted.end(), [&](auto& p) { return p.first == plot; });
            if (!seen && plot->curSt != FlowerStatus::Lock) planted.emplace_back(plot, frame);
        }
        // The shield is required only between the first plot and the last. Before planting starts
        // and once the bed is complete it may be off.
        if (!planted.empty() && planted.size() < bed->flowers.size()) shieldedThroughout &= ShieldOn();
        AdvanceFrames(1);
    }
    ASSERT_EQ(planted.size(), bed->flowers.size());
    for (size_t i = 1; i < planted.size(); ++i) {
        // Plots at equal height may come in either order, so equality is allowed here. The frame
        // gap below still keeps two of them from being planted together.
        EXPECT_LE(planted[i - 1].first->spot.pos.y, planted[i].first->spot.pos.y) << "lowest first";
        EXPECT_GE(planted[i].second - planted[i - 1].second, 5) << "a tenth of a second apart";
    }
    EXPECT_TRUE(shieldedThroughout);
    EXPECT_FALSE(ShieldOn());
    EXPECT_TRUE(MapHarvest::IsReady()) << "the level opened the harvest";
    EXPECT_TRUE(Main()->isCanHarvest);
    EXPECT_EQ(bed->curSt, FlowerGroupStatus::HalfUnlock);
}

TEST_F(MapMainTest, BackFromAWonLevelTheNextLevelOpensByItselfWhenNothingElseWaits) {
    struct Case {
        const char* what;
        bool autoOpen;
    } cases[] = {{"nothing needs attention", true}, {"something on the map needs attention", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        SetUp();
        MapMain* main = OpenMap();
        EXPECT_EQ(main->currentLevel->GetText(), "Level 1");
        Leave();
        Global::nMaxLevel() = 1;
        // Set while the map is parked, so that it is in place when the return decides whether to
        // open the next level.
        Global::bAutoOpenLv() = c.autoOpen;
        Return();
        EXPECT_EQ(main->currentLevel->GetText(), "Level 2");
        // Both cases wait equally long, so a missing dialog means that it was held back and not
        // merely that it was late.
        Advance(3);
        LvDialog* dialog = Dialog<LvDialog>();
        EXPECT_EQ(dialog != nullptr, c.autoOpen);
        if (dialog) {
            EXPECT_EQ(dialog->cLv, 2);
            EXPECT_EQ(dialog->lvText->GetText(), "Level 2");
        }
    }
}

TEST_F(MapMainTest, ClaimingAChestAtTheRatingStageAsksForARating) {
    // The rating is asked for at exactly the configured stage, not from it on: 12 asks, while 11
    // and 13 do not. The assertion on nRateCondition keeps these numbers tied to the
    // configuration.
    struct Case {
        int maxLevel;
        bool asks;
    } cases[] = {{12, true}, {11, false}, {13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("nMaxLevel " + std::to_string(c.maxLevel));
        RestartProcess();
        SetUp();
        ASSERT_EQ(Global::pConfigurer().nRateCondition, 12);
        Global::nMaxLevel() = c.maxLevel;
        StorageMgr::SetBool(MapRules::ChestKey(5), true);
        OpenMap();
        Chest* chest = nullptr;
        for (Chest* each : Scroll()->mapRes->UsedChests())
            if (each->spot.unlock == 10) chest = each;
        ASSERT_NE(chest, nullptr);
        ASSERT_EQ(chest->curSt, ChestStatus::NotReceived);
        chest->Click();
        Advance(1.5);
        RewardDialog* reward = Dialog<RewardDialog>();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(Dialog<RateUsDialog>(), nullptr) << "not before the reward is claimed";
        reward->ClickReceive(reward->btnReceive.Get());
        Advance(2);
        EXPECT_EQ(Dialog<RateUsDialog>() != nullptr, c.asks);
    }
}

TEST_F(MapMainTest, TheStartButtonPlaysTheNextLevelAndKeepsTheMap) {
    Global::nMaxLevel() = 4;
    Global::nCurLevel() = 0;
    MapMain* main = OpenMap();
    engine::Node* start = Screen()->Find("BtnStart");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Tap(start), start);
    // The button must still take the second tap, and the level must remain 4 after it, so a double
    // tap does not skip ahead.
    EXPECT_EQ(Tap(start), start) << "a second tap while the circle closes";
    EXPECT_EQ(Global::nCurLevel(), 4);
    Advance(1.5);
    EXPECT_EQ(SceneMgr::sCurSceneName(), "GameScene(Clone)");
    ASSERT_EQ(SceneMgr::dictScene().count("MapScene"), 1u);
    EXPECT_EQ(SceneMgr::dictScene()["MapScene"].Get()->GetComponent<MapMain>(), main);
    // Being kept is not enough: the parked map must also be inactive, whether through its own flag
    // or through a parent.
    EXPECT_FALSE(main->GetNode()->ActiveInHierarchy());
}

TEST_F(MapMainTest, TheFirstStartFillsTheLoadingBarAndSwitchesOnlyAtItsEnd) {
    std::vector<std::pair<std::string, float>> reports;
    Global::bFromLoadingSceneEnter() = true;
    SceneMgr::LoadScene(
        "MapScene", true,
        [&](const std::string& info, float progress) { reports.emplace_back(info, progress); }, 1);
    // Checked before any frame runs, so the flag has to be cleared during the load call itself.
    EXPECT_FALSE(Global::bFromLoadingSceneEnter());
    Advance(0.5);
    EXPECT_FALSE(SceneMgr::pParam().bLoadOver) << "half way";
    EXPECT_NE(SceneMgr::sCurSceneName(), "MapScene(Clone)");
    Advance(0.6);
    EXPECT_TRUE(SceneMgr::pParam().bLoadOver);
    EXPECT_EQ(SceneMgr::sCurSceneName(), "MapScene(Clone)");
    // Asserted before reports.back() is read, which needs a filled list. It also shows that the
    // bar moves in many small steps rather than a few jumps.
    ASSERT_GE(reports.size(), 30u);
    EXPECT_EQ(reports.back(), (std::pair<std::string, float>{"100%", 1.0f}));
    // The last report is left out because its text is "100%", while ProgressText writes a bare
    // number with one decimal.
    for (size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_GT(reports[i].second, reports[i - 1].second);
        EXPECT_EQ(reports[i].first, MapMain::ProgressText(reports[i].second));
    }
    // 0.4567 is 45.67 percent and is rounded to 45.7; cutting off the digits would give 45.6.
    EXPECT_EQ(MapMain::ProgressText(0.4567f), "45.7");
}

}  // namespace
