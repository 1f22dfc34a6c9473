// The flower harvest on the map screen: the gold credited at once, the flights that drive the
// shown counter, the flights from the edges for what is not on screen, and the end of the
// harvest in every case.

#include "map/MapHarvestSequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Storage.h"
#include "foundation/StorageMgr.h"
#include "map/FlowerBody.h"
#include "map/MapHarvest.h"
#include "tests/map/MapMainFixture.h"

namespace {

struct MoneyShown {
    int from;
    int to;
};

class MapHarvestSequenceTest : public MapMainTest {
protected:
    // The map at progress `maxLevel` on the highest map `maxMap`, the harvest ready.
    void OpenReady(int maxLevel, int maxMap) {
        Global::nMaxLevel() = maxLevel;
        Global::nMaxMapId() = maxMap;
        MapHarvest::OpenNow();
        OpenMap();
        ListenToTheCounter();
    }
    void ListenToTheCounter() {
        DispatcherMgr::On("UpdateMoney", this, "test", [this](int from, int to) {
            shown.push_back({from, to});
        });
    }
    void TapHarvest() {
        engine::Node* button = Main()->harvestBtn.Get();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(Tap(button), button);
    }
    MapHarvestSequence* Sequence() { return MapHarvestSequence::Of(Scroll()); }
    bool Inertia() { return Scroll()->sRect->inertia; }
    std::string CounterText() {
        auto* text = Screen()->Find("Gold/Text")->GetComponent<engine::Text>();
        return text->GetText();
    }
    int Blooming() {
        int n = 0;
        for (Flower* plot : Plots()) n += plot->curSt == FlowerStatus::Blooming;
        return n;
    }
    // Where a plot stands against the view: -1 below, 0 on screen, 1 above.
    int Side(const Flower* plot) {
        const float y = std::fabs(Scroll()->Offset());
        const float f = SceneMgr::scale().x * plot->spot.pos.y;
        if (f < y - MapHarvestSequence::kBelowMargin) return -1;
        return f > y + SceneMgr::height() ? 1 : 0;
    }
    // After the harvest every plant is home: under its plot (at the landed scale, unless its
    // own animations have moved on since), and no temporary flower is left on the screen.
    void ExpectEveryPlantHome(bool landedScale = true) {
        for (Flower* plot : Plots()) {
            FlowerBody* body = plot->body.Get();
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->GetNode()->Parent(), plot->GetNode());
            if (landedScale) EXPECT_FLOAT_EQ(body->GetNode()->LocalScale().x, 0.7f);
            EXPECT_EQ(plot->curSt, FlowerStatus::Bud) << "grown beds go back to buds";
        }
        for (auto& child : Screen()->Children())
            EXPECT_EQ(child->GetComponent<FlowerBody>(), nullptr)
                << "a flower left behind: " << child->Name();
    }

    std::vector<MoneyShown> shown;
};

TEST_F(MapHarvestSequenceTest, WithLessGoldThanFlightsTheFirstFlightsCountOneEachAndTheEndShowsTheTruth) {
    // Every grown bed pays a single coin: three coins for ten blooming plots.
    for (FlowerCfg& cfg : Global::pMap().fCfgs) cfg.price = 1;
    OpenReady(19, 1);
    ASSERT_EQ(Blooming(), 10);
    const int before = Global::pProp().money();
    const int yield = MapHarvest::Yield(Scroll()->spots);
    ASSERT_EQ(yield, 3);

    TapHarvest();
    EXPECT_EQ(Global::pProp().money(), before + yield) << "credited before any flight lands";
    EXPECT_EQ(CounterText(), std::to_string(before)) << "the counter starts from the gold before";
    EXPECT_TRUE(ShieldOn());
    EXPECT_FALSE(Inertia());
    EXPECT_EQ(Sequence()->Expected(), 10);
    EXPECT_EQ(StorageMgr::GetDateTime(Storage::OutputTime, {}), engine::Clock::Now().AddSeconds(240 * 60));

    Advance(3);
    EXPECT_FALSE(Sequence()->IsRunning());
    // Ten landings and the closing snap.
    ASSERT_EQ(shown.size(), 11u);
    std::vector<int> counted;
    int zero = 0;
    for (const MoneyShown& m : shown) {
        if (m.to == m.from + 1)
            counted.push_back(m.from);
        else if (m.from == m.to && m.to == before + yield)
            ++zero;
        else
            ADD_FAILURE() << "unexpected count " << m.from << " -> " << m.to;
    }
    std::sort(counted.begin(), counted.end());
    EXPECT_EQ(counted, (std::vector<int>{before, before + 1, before + 2}));
    EXPECT_EQ(zero, 8);
    EXPECT_EQ(Global::pProp().money(), before + yield);
    EXPECT_EQ(CounterText(), std::to_string(before + yield));
    EXPECT_FALSE(ShieldOn());
    EXPECT_TRUE(Inertia());
    ExpectEveryPlantHome();
}

TEST_F(MapHarvestSequenceTest, WithOtherMapsBelowExactlyTwentyFlightsComeFromTheBottomEdge) {
    OpenReady(39, 2);
    ASSERT_EQ(Global::nCurMapId(), 2);
    // The top page: the lower beds of the map lie below the view.
    Scroll()->SetOffset({0, Scroll()->MinOffset()});
    int below = 0, onScreen = 0, above = 0;
    for (Flower* plot : Plots()) {
        if (plot->curSt != FlowerStatus::Blooming) continue;
        const int side = Side(plot);
        (side < 0 ? below : side > 0 ? above : onScreen) += 1;
    }
    ASSERT_GT(below, 0);
    ASSERT_LT(below, 20);
    const int before = Global::pProp().money();
    const int yield = MapHarvest::Yield(Scroll()->spots);

    TapHarvest();
    EXPECT_EQ(Global::pProp().money(), before + yield) << "map 1 in full and the grown beds of map 2";
    EXPECT_EQ(Sequence()->Expected(), 20 + onScreen + above);
    Advance(4);

    MapHarvestSequence* sequence = Sequence();
    EXPECT_EQ(sequence->Sent(MapHarvestSequence::kFromBelow), 20);
    EXPECT_EQ(sequence->SentTemporary(MapHarvestSequence::kFromBelow), 20 - below)
        << "the plots below fly first, flowers of map 1 make up the rest";
    EXPECT_EQ(sequence->Sent(MapHarvestSequence::kOnScreen), onScreen);
    EXPECT_EQ(sequence->Sent(MapHarvestSequence::kFromAbove), above);
    EXPECT_EQ(sequence->SentTemporary(MapHarvestSequence::kFromAbove), 0) << "no map above the highest";
    EXPECT_EQ(shown.size(), static_cast<size_t>(20 + onScreen + above + 1));
    EXPECT_EQ(CounterText(), std::to_string(before + yield));
    EXPECT_FALSE(ShieldOn());
    ExpectEveryPlantHome();
}

TEST_F(MapHarvestSequenceTest, WithNothingToFlyTheHarvestStillEnds) {
    // No bed grown yet and no other map: the harvest has nothing to send.
    OpenReady(2, 1);
    ASSERT_EQ(Blooming(), 0);
    const int before = Global::pProp().money();

    TapHarvest();
    EXPECT_FALSE(Sequence()->IsRunning());
    EXPECT_EQ(Sequence()->Expected(), 0);
    EXPECT_FALSE(ShieldOn()) << "the shield goes off without a landing";
    EXPECT_TRUE(Inertia());
    EXPECT_EQ(Global::pProp().money(), before);
    EXPECT_FALSE(Main()->isCanHarvest);
    EXPECT_FALSE(MapHarvest::IsReady()) << "the cool-down runs all the same";
}

TEST_F(MapHarvestSequenceTest, AHarvestThatIsNotReadyIsNotStarted) {
    struct Case {
        const char* what;
        bool open;
        int dueIn;
    } cases[] = {{"never opened", false, 0}, {"due in an hour", true, 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartProcess();
        SetUp();
        Global::nMaxLevel() = 19;
        // Level 8 opened the harvest long ago (or, never opened, it would open it now).
        AnnounceLevelFunctions();
        if (c.open) StorageMgr::SetDateTime(Storage::OutputTime, engine::Clock::Now().AddSeconds(c.dueIn));
        const std::string saved = StorageMgr::GetString(Storage::OutputTime);
        OpenMap();
        const int before = Global::pProp().money();
        TapHarvest();
        Advance(2);
        EXPECT_EQ(Global::pProp().money(), before);
        EXPECT_EQ(StorageMgr::GetString(Storage::OutputTime), saved);
        EXPECT_EQ(Sequence()->Sent(MapHarvestSequence::kOnScreen), 0);
        EXPECT_FALSE(ShieldOn());
    }
}

TEST_F(MapHarvestSequenceTest, LeavingTheMapMidHarvestLandsEverythingAndFreesTheMap) {
    OpenReady(19, 1);
    const int before = Global::pProp().money();
    const int yield = MapHarvest::Yield(Scroll()->spots);
    TapHarvest();
    Advance(0.3);
    ASSERT_TRUE(ShieldOn());
    Leave();
    Return();
    Advance(1.5);
    EXPECT_FALSE(ShieldOn());
    EXPECT_TRUE(Inertia());
    EXPECT_EQ(Global::pProp().money(), before + yield);
    EXPECT_EQ(CounterText(), std::to_string(before + yield));
    ExpectEveryPlantHome(false);
}

}  // namespace
