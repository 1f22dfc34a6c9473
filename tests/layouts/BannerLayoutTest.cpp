#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "foundation/LoadMgr.h"
#include "layouts/Layouts.h"
#include "platform/SandboxAdNetwork.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "wordplay/BallBase.h"
#include "wordplay/BannerSpace.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"
#include "wordplay/MenuControl.h"

namespace {

// The shipped level screen with the advert service running, entered with the highest level
// reached just below and at the banner's threshold; the three prop buttons are unlocked.
class BannerLayoutTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Layouts::RegisterAll();
        engine::Runtime::Instance().Root()->AddChild("Services")->AddComponent<SDKADV>();
        Advance(1);  // the advert service sets itself up
        for (const char* f : {"HintWord", "HintBall", "Refresh"}) Global::UnlockFunc(f);
    }

    // Plays level `index` (0-based) with `maxLevel` reached; the pile has settled after.
    void Enter(int maxLevel, int index) {
        Global::nMaxLevel() = maxLevel;
        Global::nCurLevel() = index;
        scene = LoadMgr::LoadNode("GameScene");
        Advance(7);
        game = Global::pMain().Get();
        ASSERT_NE(game, nullptr);
    }
    // The lowest point of `node`'s rectangle on screen.
    static float Bottom(const engine::Node* node) {
        const engine::Rect r = node->LocalRect();
        return node->TransformPoint({r.x, r.y}).y;
    }

    engine::Node* scene = nullptr;
    GameBase* game = nullptr;
};

TEST_F(BannerLayoutTest, TheBannerShowsFromItsLevelOnAndLiftsTheFieldAndItsButtonsClearOfIt) {
    const int threshold = static_cast<int>(Global::pConfigurer().nBannerCondition);
    ASSERT_GT(threshold, 0);
    Enter(threshold - 1, threshold - 1);
    EXPECT_FALSE(SDKADV::I().IsBannerShown()) << "not before the threshold";
    const float floorWithout = scene->Find("Field/Floor")->WorldPosition().y;
    const float propsWithout = scene->Find("PropLayer")->WorldPosition().y;
    engine::Node::Destroy(scene);
    AdvanceFrames(1);

    Enter(threshold, threshold);
    ASSERT_TRUE(SDKADV::I().IsBannerShown()) << "shown in level " << threshold + 1;
    const float lift = SDKADV::I().BannerHeight() + BannerSpace::kClearance;
    EXPECT_FLOAT_EQ(scene->Find("Field/Floor")->WorldPosition().y, floorWithout + lift);
    EXPECT_FLOAT_EQ(scene->Find("PropLayer")->WorldPosition().y, propsWithout + lift);
    // The ceiling of the field stays under the word panel.
    engine::Node* strip = SandboxAdNetwork::Instance().BannerStrip();
    ASSERT_NE(strip, nullptr);
    const engine::Rect s = strip->LocalRect();
    const float bannerTop = strip->TransformPoint({s.x, s.y + s.height}).y;

    // Every ball is above the banner and takes its own tap (a second tap lets it go again).
    BallBase* board = game->pBallCtrl.Get();
    ASSERT_FALSE(board->ltItem.empty());
    for (auto& handle : board->ltItem) {
        ItemBall* ball = handle.Get();
        ASSERT_NE(ball, nullptr);
        SCOPED_TRACE("ball " + ball->Letter());
        EXPECT_GT(Bottom(ball->GetNode()), bannerTop);
        EXPECT_EQ(Tap(ball->GetNode()), ball->GetNode());
        EXPECT_EQ(Tap(ball->GetNode()), ball->GetNode());
    }
    EXPECT_TRUE(board->ltSelect.empty());

    // The three prop buttons and the bonus-word jar too.
    for (const char* path : {"PropLayer/ButtonHintWord/Btn", "PropLayer/ButtonHintBall/Btn",
                             "PropLayer/ButtonRefresh/Btn", "WordStorage"}) {
        SCOPED_TRACE(path);
        engine::Node* button = scene->Find(path);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        EXPECT_GT(Bottom(button), bannerTop);
        EXPECT_EQ(Tap(button), button);
    }
}

TEST_F(BannerLayoutTest, TheBottomRowFollowsTheBannerWhenADialogHidesAndBringsItBack) {
    const int threshold = static_cast<int>(Global::pConfigurer().nBannerCondition);
    Enter(threshold, threshold);
    ASSERT_TRUE(SDKADV::I().IsBannerShown());
    MenuControl* menu = game->pMenuCtrl.Get();
    engine::Node* props = scene->Find("PropLayer");
    const engine::Vec3 lifted = props->LocalPosition();
    const float lift = SDKADV::I().BannerHeight() + BannerSpace::kClearance;

    SDKADV::I().HideBanner();
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(props->LocalPosition().y, lifted.y - lift);
    EXPECT_FLOAT_EQ(menu->vPropBtnLayerOrigin.y, lifted.y - lift) << "its resting place goes with it";
    SDKADV::I().ShowBanner();
    AdvanceFrames(1);
    EXPECT_FLOAT_EQ(props->LocalPosition().y, lifted.y);
    // A slide of the menu ends at the lifted resting place.
    menu->MenuBtnHide(false, true);
    Advance(1);
    menu->MenuBtnShow();
    Advance(1);
    EXPECT_FLOAT_EQ(props->LocalPosition().y, lifted.y);
}

}  // namespace
