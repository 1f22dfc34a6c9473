// Every flower kind of the shipped table has the animation stand-ins its plots play, over
// pictures that exist.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/MapReader.h"
#include "engine/anim/SkeletonData.h"
#include "engine/resources/Resources.h"
#include "tests/support/GameTest.h"

namespace {

class FlowerArtTest : public GameTest {
protected:
    void TearDown() override {
        engine::SkeletonData::ClearCache();
        GameTest::TearDown();
    }
    // Loads the description and checks the animations by name, each over an existing picture.
    static void ExpectAnimations(const std::string& path, const std::vector<std::string>& names) {
        auto data = engine::SkeletonData::Load(path);
        ASSERT_NE(data, nullptr) << path;
        for (const std::string& name : names) {
            const engine::AnimationClip* clip = data->FindAnimation(name);
            ASSERT_NE(clip, nullptr) << path << " has no " << name;
            const std::string sprite = clip->sprite.empty() ? data->sprite : clip->sprite;
            if (!sprite.empty())
                EXPECT_TRUE(engine::Resources::Locate(sprite, {".png"})) << path << " " << sprite;
        }
    }
};

TEST_F(FlowerArtTest, EveryKindHasItsBudBloomAndFlight) {
    engine::Resources::SetRoot(LETTERFALL_RESOURCES_DIR);
    auto flowers = MapReader::LoadFlowers();
    ASSERT_TRUE(flowers.Ok()) << flowers.Error().Message();
    ASSERT_FALSE(flowers.Value().empty());
    for (const FlowerCfg& cfg : flowers.Value()) {
        SCOPED_TRACE(cfg.prefab);
        ExpectAnimations("Skeletons/" + cfg.prefab,
                         {"bud_idle_1", "bud_idle_2", "bud_idle_3", "flower_born", "flower_idle_1",
                          "flower_idle_2", "flower_idle_3", "flower_fly"});
        // "0" keeps the template's own skin: any other must be one of the description's.
        if (cfg.skin != "0")
            EXPECT_TRUE(engine::SkeletonData::Load("Skeletons/" + cfg.prefab)->HasSkin(cfg.skin));
    }
    ExpectAnimations("Skeletons/FlowerLand",
                     {"plant_born", "flower_plant", "seed_born", "flower_seed", "flower_over"});
    auto pop = engine::SkeletonData::Load("Skeletons/FlowerBudShow");
    ASSERT_NE(pop, nullptr);
    const engine::AnimationClip* show = pop->FindAnimation("BudShow");
    ASSERT_NE(show, nullptr);
    EXPECT_NE(pop->FindAnimation(show->next), nullptr) << "BudShow must hand over to a resting state";
    for (const auto& line : LogLines()) ADD_FAILURE() << line;
}

}  // namespace
