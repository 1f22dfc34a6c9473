// The map's scroll view: where each map opens, the way back to the level to play, a level that
// waits behind a chest, taps on levels, the build over frames, the refresh on coming back and
// the pools behind map switches.

#include "map/MapScroll.h"

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "economy/RewardDialog.h"
#include "engine/time/Time.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/Chest.h"
#include "map/Flower.h"
#include "map/FlowerBody.h"
#include "map/Lv.h"
#include "map/LvDialog.h"
#include "map/MapRules.h"
#include "tests/map/MapScreenFixture.h"
#include "widgets/MButton.h"

namespace {

// Drives a built map screen with taps, frames and switches, and reads the outcome from the scroll
// view's fields, its pooled items and the save. `OpenMap` returns with the map built; any later
// load or switch runs over frames and needs `WaitBuilt()` before its result is read. Levels and
// chests are found by their level number among the items in use, because a pooled item can stand
// for another spot after the next build. The selected level or chest, the arrow and the origin
// move together, so many checks compare them with one another.
class MapScrollTest : public MapScreenTest {
protected:
    Lv* Level(int lv) const {
        for (Lv* l : scroll->mapRes->UsedLvs())
            if (l->spot.lv == lv) return l;
        return nullptr;
    }
    Chest* ChestOf(int unlock) const {
        for (Chest* c : scroll->mapRes->UsedChests())
            if (c->spot.unlock == unlock) return c;
        return nullptr;
    }
    // The offset that centres a spot at layout height y where the map allows.
    float Centred(float y) const {
        // Offsets run from 0 at the bottom page down to `MinOffset()` at the top, hence the minus
        // sign. At scale 1 on a screen 1920 high, a spot at 1500 gives 540 and so -540, while one
        // at 300 gives -660, which is held at 0.
        const float h = SceneMgr::height();
        return -std::clamp(y * SceneMgr::scale().x - h / 2, 0.0f, -scroll->MinOffset());
    }
    std::vector<LvDialog*> LvDialogs() const {
        std::vector<LvDialog*> dialogs;
        mainRoot->GetComponentsInChildren(dialogs);
        return dialogs;
    }
    static engine::Vec2 At(const engine::Component* c) { return c->GetNode()->AnchoredPosition(); }
    // Arrow and spots are both read as anchored positions, so the arrow's place can be checked as
    // the spot's plus a fixed step.
    engine::Vec2 ArrowAt() const { return scroll->arrow->AnchoredPosition(); }
};

TEST_F(MapScrollTest, ALowerMapOpensAtItsTopPageAHigherOneAtItsBottomAndTheHighestOnItsLevelToPlay) {
    OpenMap(45, 3);
    const float h = SceneMgr::height();
    // Taken from the map's own file, so the expected offset does not depend on what the screen
    // built.
    const float level46 = Centred(Global::pMap().Spots(3).FindLv(46)->pos.y);
    ASSERT_LT(level46, 0) << "the level to play is not on the first screen";
    EXPECT_FLOAT_EQ(scroll->Offset(), level46);
    EXPECT_FLOAT_EQ(scroll->originPos.y, level46);

    struct Case {
        const char* what;
        int map;
        // The top page of a map of n pages lies n - 1 screens up: with 4 pages and a height of
        // 1920 that is -5760.
        float offset;
    } cases[] = {
        {"a lower map: its top page", 2, -h * static_cast<float>(Global::pMap().Spots(2).bgs.size() - 1)},
        {"a higher map: its bottom page", 4, 0},
        {"the highest map again: its level to play", 3, level46},
    };
    for (const Case& c : cases) {
        // Moves the view off the bottom first, so that the 0 expected for map 4 has to come from
        // the switch.
        scroll->SetOffset({0, -h});
        scroll->SwitchMap(c.map);
        WaitBuilt();
        EXPECT_EQ(Global::nCurMapId(), c.map) << c.what;
        EXPECT_FLOAT_EQ(scroll->Offset(), c.offset) << c.what;
        // The origin is the highest map's level, whichever map is shown.
        EXPECT_FLOAT_EQ(scroll->originPos.y, level46) << c.what;
    }
    EXPECT_EQ(Global::nMaxMapId(), 3) << "map 3 is not complete: showing map 4 does not earn it";
}

TEST_F(MapScrollTest, MovingOntoTheNextMapEarnsItOnlyOnceTheHighestIsComplete) {
    struct Case {
        int passed;
        int maxMapAfter;
    } cases[] = {{59, 3}, {60, 4}};
    for (const Case& c : cases) {
        Restart();
        OpenMap(c.passed, 3);
        scroll->Next();
        WaitBuilt();
        EXPECT_EQ(Global::nCurMapId(), 4) << c.passed;
        EXPECT_EQ(Global::nMaxMapId(), c.maxMapAfter) << c.passed;
        // `OpenMap` sets the highest map in Global but not in the save. With 59 passed the read
        // therefore gives 1, and a 4 can only have been written by the raise.
        EXPECT_EQ(StorageMgr::GetInt(Storage::MaxMapId, 1), c.maxMapAfter == 4 ? 4 : 1) << c.passed;
    }
}

TEST_F(MapScrollTest, TheOriginButtonShowsHalfAScreenAwayAndScrollsBackInFourFifthsOfASecond) {
    // Level 51 stands in the middle of map 3, so the view can leave it both ways.
    OpenMap(50, 3);
    AdvanceFrames(2);
    engine::Node* button = scroll->originBtn.Get();
    ASSERT_FALSE(button->ActiveSelf()) << "the level to play is on screen";
    const float h = SceneMgr::height();
    const float origin = scroll->originPos.y;
    struct Case {
        const char* what;
        float shift;  // of the content offset from the origin
        bool shown;
        // Half a screen less 50 from the middle, on the side where the level lies. At a height of
        // 1920 the button shows beyond a shift of 960 and stands at 910 or -910.
        float buttonY;
    } cases[] = {
        {"less than half a screen down", h / 2 - 10, false, 0},
        {"more than half a screen down: the level is above", h / 2 + 10, true, h / 2 - 50},
        {"less than half a screen up", -(h / 2 - 10), false, 0},
        {"more than half a screen up: the level is below", -(h / 2 + 10), true, -(h / 2 - 50)},
    };
    for (const Case& c : cases) {
        scroll->SetOffset({0, origin + c.shift});
        AdvanceFrames(2);
        ASSERT_EQ(button->ActiveSelf(), c.shown) << c.what;
        // A hidden button has no position worth checking and cannot be tapped; its 0 in the table
        // is not used.
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(button->LocalPosition().y, c.buttonY) << c.what;

        ASSERT_NE(Tap(button), nullptr) << c.what;
        EXPECT_TRUE(scroll->mask->Enabled()) << c.what << ": the map takes no input while it scrolls";
        // The two waits add up to 0.8 seconds: the first ends on the way, the second exactly at
        // the end of the scroll.
        Advance(0.5);
        EXPECT_NE(scroll->Offset(), origin) << c.what << ": still on the way";
        Advance(0.3);
        EXPECT_FLOAT_EQ(scroll->Offset(), origin) << c.what;
        EXPECT_FALSE(scroll->mask->Enabled()) << c.what;
        // The view is at the origin already; the button is checked after two more frames, as it
        // was when it appeared.
        AdvanceFrames(2);
        EXPECT_FALSE(button->ActiveSelf()) << c.what << ": back at the level";
    }
}

TEST_F(MapScrollTest, ALevelBehindAnUnopenedChestShowsLockedUntilTheChestIsOpened) {
    // Level 5 is passed: its chest waits, and level 6 with it.
    OpenMap(5);
    Lv* level = Level(6);
    Chest* chest = ChestOf(5);
    ASSERT_TRUE(level && chest);
    EXPECT_EQ(chest->curSt, ChestStatus::NotReceived);
    // By progress alone level 6 would be the one to play, since 5 are passed. The unopened chest
    // of level 5 holds it back.
    EXPECT_EQ(level->curSt, LvStatus::Lock);
    EXPECT_EQ(level->icon->sprite, scroll->lvSprites[static_cast<int>(LvStatus::Lock)]);
    EXPECT_TRUE(scroll->arrow->ActiveSelf());
    // The arrow points at the chest, 100 above it, where over a level it stands 90 above.
    EXPECT_EQ(ArrowAt(), At(chest) + engine::Vec2(-3, 100));
    EXPECT_FALSE(scroll->circles->ActiveSelf());
    // `Tap` returns the node that took the tap, so this proves the tap reached the level and was
    // not swallowed by something in front of it.
    EXPECT_EQ(Tap(level->GetNode()), level->GetNode());
    // Gives a dialog time to appear, so that finding none means the level refused.
    Advance(1);
    EXPECT_TRUE(LvDialogs().empty()) << "a level that looks locked does not open";

    const int gold = Global::pProp().money();
    ASSERT_EQ(Tap(chest->GetNode()), chest->GetNode());
    Advance(0.7);
    RewardDialog* reward = mainRoot->GetComponentInChildren<RewardDialog>();
    ASSERT_NE(reward, nullptr);
    // The chest counts as opened in the save before the claim is tapped, while the gold is checked
    // only after it.
    EXPECT_TRUE(StorageMgr::GetBool(MapRules::ChestKey(5))) << "opened as soon as the reward shows";
    Advance(1);
    // The plain claim: beside the video button it is the underlined one.
    engine::Node* claim = reward->btnReceive->GetNode();
    if (!claim->ActiveInHierarchy()) claim = reward->btnReceiveUnderline->GetNode();
    ASSERT_EQ(Tap(claim), claim);
    Advance(1.5);
    EXPECT_EQ(mainRoot->GetComponentInChildren<RewardDialog>(), nullptr);
    EXPECT_EQ(Global::pProp().money(), gold + 50);

    // The map was not rebuilt, so `chest` and `level` are still the same items and have changed
    // state in place.
    EXPECT_EQ(chest->curSt, ChestStatus::Received);
    EXPECT_EQ(level->curSt, LvStatus::Underway);
    EXPECT_EQ(level->icon->sprite, scroll->lvSprites[static_cast<int>(LvStatus::Underway)]);
    EXPECT_EQ(scroll->slLv.Get(), level);
    // The selection passes from the chest to the level: one is cleared when the other is set.
    EXPECT_EQ(scroll->slChest.Get(), nullptr);
    EXPECT_EQ(ArrowAt(), At(level) + engine::Vec2(-3, 90)) << "the arrow is back on the level";
    EXPECT_TRUE(scroll->circles->ActiveSelf());
    EXPECT_EQ(scroll->circles->AnchoredPosition(), At(level) + engine::Vec2(0.5f, -2));
}

TEST_F(MapScrollTest, TappingALevelOpensItsDialogUnlessItIsLockedOrAlreadyOpening) {
    struct Case {
        const char* what;
        int lv;
        int taps;
        bool opens;
    } cases[] = {
        {"a locked level", 7, 1, false},
        {"a passed level", 2, 1, true},
        {"a passed level tapped twice", 2, 2, true},
        {"the level to play", 4, 1, true},
    };
    for (const Case& c : cases) {
        Restart();
        OpenMap(3);
        Lv* level = Level(c.lv);
        ASSERT_NE(level, nullptr) << c.what;
        // A second tap comes before the wait below, so it meets a dialog that is still opening and
        // must not add another.
        for (int t = 0; t < c.taps; ++t) Tap(level->GetNode());
        Advance(1);
        const std::vector<LvDialog*> dialogs = LvDialogs();
        ASSERT_EQ(dialogs.size(), c.opens ? 1u : 0u) << c.what;
        if (!c.opens) {
            // A refused tap leaves the selection where it was, on level 4, the one to play after 3
            // passed.
            EXPECT_EQ(scroll->slLv.Get(), Level(4)) << c.what;
            continue;
        }
        EXPECT_EQ(dialogs[0]->cLv, c.lv) << c.what;
        EXPECT_EQ(scroll->slLv.Get(), level) << c.what;
        EXPECT_EQ(ArrowAt(), At(level) + engine::Vec2(-3, 90)) << c.what;
        // The origin follows the selection: after a tap on passed level 2, the way back leads to
        // level 2 and not to level 4.
        EXPECT_FLOAT_EQ(scroll->originPos.y, Centred(level->spot.pos.y)) << c.what;
    }
}

TEST_F(MapScrollTest, AMapIsBuiltOnePageOrSpotPerFrameAndCompleteInTheFrameOfItsLastSpot) {
    OpenMap(0);
    struct Report {
        bool completed;
        int count;
        int64_t frame;
    };
    std::vector<Report> reports;
    const int steps = scroll->TotalNum(2);
    scroll->Load(false, [&](bool completed, int count) {
        reports.push_back({completed, count, engine::Time::FrameCount()});
    });
    WaitBuilt();
    // One report for each step, then a last one that says completed. With 10 steps the counts run
    // 1 to 10, and the eleventh report repeats 10.
    ASSERT_EQ(reports.size(), static_cast<size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i) {
        EXPECT_FALSE(reports[i].completed);
        EXPECT_EQ(reports[i].count, i + 1);
        if (i > 0) EXPECT_EQ(reports[i].frame, reports[i - 1].frame + 1) << "step " << i + 1;
    }
    EXPECT_TRUE(reports.back().completed);
    EXPECT_EQ(reports.back().count, steps);
    // Completion shares the frame of the last step, so the map is not left waiting a frame after
    // its last spot.
    EXPECT_EQ(reports.back().frame, reports[steps - 1].frame);
    EXPECT_EQ(static_cast<int>(scroll->bgPool.size()), static_cast<int>(scroll->spots.bgs.size()));
    EXPECT_EQ(static_cast<int>(scroll->mapRes->UsedLvs().size()), static_cast<int>(scroll->spots.lvs.size()));
}

TEST_F(MapScrollTest, TheLoadingOverlayCoversASwitchUntilTheNewMapIsBuilt) {
    OpenMap(0);
    scroll->Next();
    // Three frames are too few to build map 2, so the overlay is looked for while the load is
    // surely running.
    AdvanceFrames(3);
    ASSERT_TRUE(scroll->IsLoading());
    EXPECT_NE(mainRoot->Find("JumpMapDialog(Clone)"), nullptr);
    WaitBuilt();
    // The overlay gets a second to go away once the build is over.
    Advance(1);
    EXPECT_EQ(mainRoot->Find("JumpMapDialog(Clone)"), nullptr);
    EXPECT_TRUE(scroll->lastBtn->ActiveSelf()) << "map 2 has a map below";
}

TEST_F(MapScrollTest, ComingBackToTheMapShowsTheProgressMadeMeanwhile) {
    OpenMap(3);
    EXPECT_EQ(scroll->slLv.Get(), Level(4));
    // A level is played while the map screen is parked.
    screen->SetActive(false);
    Global::nMaxLevel() = 4;
    // Switching the screen on again is enough: no load is started, and the items already there
    // take their new states within the next frames.
    screen->SetActive(true);
    AdvanceFrames(2);
    EXPECT_EQ(Level(4)->curSt, LvStatus::Clearance);
    EXPECT_EQ(Level(5)->curSt, LvStatus::Underway);
    EXPECT_EQ(scroll->slLv.Get(), Level(5));
    // The selection is checked at once but the arrow after another second, so this tests where the
    // arrow comes to rest.
    Advance(1);
    EXPECT_EQ(ArrowAt(), At(Level(5)) + engine::Vec2(-3, 90));
    // The first bed shows once level 4 is passed: the plot of level 4 has its seedling.
    Flowers* bed = scroll->FindBed(1);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->curSt, FlowerGroupStatus::HalfUnlock);
    ASSERT_EQ(bed->flowers.size(), 3u);
    for (auto& plot : bed->flowers)
        EXPECT_EQ(plot->curSt, plot->spot.unlock == 4 ? FlowerStatus::Seedling : FlowerStatus::Unlock)
            << "the plot of level " << plot->spot.unlock;
}

TEST_F(MapScrollTest, MapSwitchesReuseThePooledItems) {
    OpenMap(0);
    MapRes* res = scroll->mapRes.Get();
    // A set, because it matters which buttons are in use and not in what order they were handed
    // out.
    auto lvSet = [&] {
        std::vector<Lv*> used = res->UsedLvs();
        return std::set<Lv*>(used.begin(), used.end());
    };
    ShowLayout(2, Layout(40, 6, 12));
    // Counts every button made so far, those of the first map included, so the 40 levels must have
    // used these before making more.
    ASSERT_EQ(res->CreatedLvs(), 40);
    const std::set<Lv*> forty = lvSet();
    // Taken after the largest layout; the smaller one and the repeat must leave these counts
    // unchanged.
    const int chests = res->CreatedChests(), plots = res->CreatedLands(), bodies = res->CreatedBodies();

    ShowLayout(2, Layout(30, 4, 8));
    EXPECT_EQ(res->CreatedLvs(), 40) << "30 levels after 40 make no new button";
    EXPECT_EQ(res->UsedLvs().size(), 30u);
    int hidden = 0;
    // The 40 buttons are all still alive here; 30 are showing and 10 are inactive, ready for the
    // next large map.
    for (Lv* lv : forty) hidden += lv->GetNode()->ActiveSelf() ? 0 : 1;
    EXPECT_EQ(hidden, 10) << "the buttons left over are only hidden";

    ShowLayout(2, Layout(40, 6, 12));
    EXPECT_EQ(res->CreatedLvs(), 40);
    EXPECT_EQ(lvSet(), forty) << "the 40-level map takes the same buttons again";
    EXPECT_EQ(res->CreatedChests(), chests);
    EXPECT_EQ(res->CreatedLands(), plots);
    EXPECT_EQ(res->CreatedBodies(), bodies);

    // A chest of a kind never shown before has a pool of its own from its first request.
    ShowLayout(2, Layout(10, 1, 0, 1, 2, ChestType::Theme));
    // Gold chests lie idle by now, yet the theme chest counts as new, so a chest is not reused for
    // another kind.
    EXPECT_EQ(res->CreatedChests(), chests + 1);
    EXPECT_EQ(res->UsedChests().size(), 1u);
}

}  // namespace

namespace {

// Hears "LvFunction".
struct LvFunctionEar {
    struct Heard {
        bool isUnlock;
        LvType type;
        // Compares member by member, which lets the tests check a whole list of events at once.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    void Hear(bool isUnlock, LvType type) { heard.push_back({isUnlock, type}); }
    void Listen() { DispatcherMgr::On(MapRules::kLvFunctionEvent, this, &LvFunctionEar::Hear); }
    // Registered with the same owner and method as in `Listen()`, which is how the entry is found.
    // Without this the dispatcher would keep calling an ear that has gone out of scope.
    ~LvFunctionEar() { DispatcherMgr::Off(MapRules::kLvFunctionEvent, this, &LvFunctionEar::Hear); }
};

TEST_F(MapScrollTest, AnOutputTimeLevelAnnouncesItsFunctionOnceWhetherFoundPassedOrPassedMeanwhile) {
    using Heard = LvFunctionEar::Heard;
    // Level 8 of the first map opens the harvest.
    ASSERT_EQ(Global::pMap().Spots(1).FindLv(8)->lType, LvType::OutputTime);
    {
        LvFunctionEar ear;
        // Listening before `OpenMap` would be undone by its switch of scene, and listening after
        // it would miss what is announced during the build.
        OpenMap(8, 1, [&] { ear.Listen(); });
        EXPECT_EQ(ear.heard, (std::vector<Heard>{{false, LvType::OutputTime}}))
            << "found passed: no planting";
        EXPECT_FALSE(Level(8)->unlockIcon->ActiveSelf());
        // Builds the highest map again with level 8 still passed; the stored mark keeps the count
        // at 1.
        scroll->ShowMaxMap();
        WaitBuilt();
        EXPECT_EQ(ear.heard.size(), 1u) << "announced once ever";
    }
    // The first half stored the mark for level 8, so the second half needs a start without it.
    Restart();
    LvFunctionEar ear;
    OpenMap(7);
    EXPECT_TRUE(Level(8)->unlockIcon->ActiveSelf()) << "the badge waits for the level";
    screen->SetActive(false);
    Global::nMaxLevel() = 8;
    screen->SetActive(true);
    // Early enough although the screen is already active: the announcement comes in the frames
    // that follow.
    ear.Listen();
    AdvanceFrames(2);
    EXPECT_EQ(ear.heard, (std::vector<Heard>{{true, LvType::OutputTime}}))
        << "passed just now: the bed is planted";
    EXPECT_FALSE(Level(8)->unlockIcon->ActiveSelf());
}

}  // namespace
