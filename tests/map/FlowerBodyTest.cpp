// A plot and its plant: which animations each state change plays, and what stays hidden.

#include "map/FlowerBody.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/LoadMgr.h"
#include "layouts/MapItemLayouts.h"
#include "map/Flower.h"
#include "tests/support/GameTest.h"

namespace {

// Holds one plot with one plant attached. Tests change the state through the plot alone and read
// back what the plot's soil and the plant each play.
class FlowerBodyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Make();
    }
    // Also called again after RestartProcess, when plot and body must be replaced by newly loaded
    // objects before they are used.
    void Make() {
        plot = LoadMgr::LoadRes<Flower>(MapItemLayouts::kFlower);
        body = LoadMgr::LoadRes<FlowerBody>("Flowers/Flower1");
        ASSERT_TRUE(plot && body);
        plot->Init({1, {0, 0}});
        plot->AddBody(body);
    }
    std::string Skeleton() const { return body->anim->AnimationName(); }
    std::string Pop() const { return body->animator->CurrentStateName(); }
    std::string Land() const { return plot->landAnim->AnimationName(); }

    Flower* plot = nullptr;
    FlowerBody* body = nullptr;
};

TEST_F(FlowerBodyTest, EachStateChangePlaysItsAnimations) {
    using S = FlowerStatus;
    // The expected picture after one SetState. An empty skeleton, pop or land string means that
    // animation is not checked in this step.
    struct Step {
        S st;
        bool bodyShown;
        std::string skeleton;  // a prefix: idles are picked at random
        std::string pop;
        std::string land;
        // What the plant has recorded: a hidden plant keeps the state it last showed.
        S recorded;
    };
    // Steps of one case run in order on the same plot, since what a state plays depends on the one
    // before: Blooming after Bud plays "flower_born", but as the first state it goes straight to
    // an idle with a pop.
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"a bud pops in", {{S::Bud, true, "bud_idle_", "BudShow", "flower_plant", S::Bud}}},
        {"a bud that blooms is born as a flower without a pop",
         {{S::Bud, true, "bud_idle_", "BudShow", "flower_plant", S::Bud},
          {S::Blooming, true, "flower_born", "Idle", "flower_plant", S::Blooming}}},
        {"a plot shown in bloom at once pops in",
         {{S::Blooming, true, "flower_idle_", "BudShow", "flower_plant", S::Blooming}}},
        {"a seedling hides the plant and keeps its bud, so the bloom is still born",
         {{S::Bud, true, "bud_idle_", "BudShow", "flower_plant", S::Bud},
          {S::Seedling, false, "", "", "seed_born", S::Bud},
          {S::Blooming, true, "flower_born", "Idle", "flower_plant", S::Blooming}}},
        {"a harvested flower flies",
         {{S::Blooming, true, "flower_idle_", "BudShow", "flower_plant", S::Blooming},
          {S::Harvest, true, "flower_fly", "", "flower_over", S::Harvest}}},
        {"a locked plot shows neither soil nor plant", {{S::Lock, false, "", "", "", S::None}}},
    };
    for (const Case& c : cases) {
        // Each case needs a plot and plant without a past, or the last state of the previous case
        // would decide which animation plays first.
        RestartProcess();
        Make();
        for (const Step& s : c.steps) {
            plot->SetState(s.st);
            EXPECT_EQ(plot->curSt, s.st) << c.what;
            EXPECT_EQ(body->GetNode()->ActiveSelf(), s.bodyShown) << c.what;
            // Finding the text at position 0 makes this a prefix test, so any animation starting
            // with "bud_idle_" passes.
            if (!s.skeleton.empty())
                EXPECT_EQ(Skeleton().rfind(s.skeleton, 0), 0u) << c.what << ": " << Skeleton();
            if (!s.pop.empty()) EXPECT_EQ(Pop(), s.pop) << c.what;
            EXPECT_EQ(plot->landAnim->GetNode()->ActiveSelf(), s.st != S::Lock) << c.what;
            if (!s.land.empty()) EXPECT_EQ(Land(), s.land) << c.what;
            // Plot and plant can differ: in the seedling step the plot is at Seedling while the
            // hidden plant still holds Bud, which is why the next bloom plays a birth.
            EXPECT_EQ(body->curSt, s.recorded) << c.what;
            // Long enough for every pop and birth to be over.
            Advance(1);
        }
    }
}

TEST_F(FlowerBodyTest, ABornFlowerGoesOnToItsIdleAndTheSeedlingToItsLoop) {
    // The bud must come first, because only a plant that was a bud is born; the second that
    // follows each change lets the one-off animation finish and hand over to the lasting one.
    plot->SetState(FlowerStatus::Bud);
    Advance(1);
    plot->SetState(FlowerStatus::Blooming);
    Advance(1);
    EXPECT_EQ(Skeleton().rfind("flower_idle_", 0), 0u) << Skeleton();
    EXPECT_EQ(body->image->sprite->name, "flower_1") << "the plant shows its flower picture";
    plot->SetState(FlowerStatus::Seedling);
    Advance(1);
    // The soil has moved on from "seed_born", which plays right after the change.
    EXPECT_EQ(Land(), "flower_seed");
    EXPECT_EQ(plot->landAnim->GetNode()->GetComponent<engine::Image>()->sprite->name, "soil_seedling");
}

}  // namespace
