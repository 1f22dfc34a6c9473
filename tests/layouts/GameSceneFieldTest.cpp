#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "layouts/Layouts.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "tests/support/GameTest.h"
#include "wordplay/BallBase.h"
#include "wordplay/GameBase.h"
#include "wordplay/ItemBall.h"

namespace {

// The shipped level screen with a real level: the pile the player sees and what a refresh
// does to it.
class GameSceneFieldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsSystem::Instance();
        ASSERT_TRUE(InitBaseData::LoadContent());
        Layouts::RegisterAll();
    }

    // The level with the most balls, played until every ball has dropped.
    std::vector<ItemBall*> StartBiggestLevel() {
        size_t best = 0, most = 0;
        for (size_t i = 0; i < Global::ltLevels().size(); ++i) {
            size_t balls = 0;
            for (auto& entry : Global::ltLevels()[i].details) balls += entry.second.size();
            if (balls > most) most = balls, best = i;
        }
        Global::nCurLevel() = Global::nMaxLevel() = static_cast<int>(best);
        LoadMgr::LoadNode("GameScene");
        BallBase* board = Global::pMain() ? Global::pMain()->pBallCtrl.Get() : nullptr;
        EXPECT_NE(board, nullptr);
        if (!board) return {};
        Advance(BallBase::kSpawnInterval * static_cast<double>(most) + 3.5);
        std::vector<ItemBall*> balls;
        for (auto& h : board->ltItem)
            if (ItemBall* b = h.Get()) balls.push_back(b);
        EXPECT_EQ(balls.size(), most);
        return balls;
    }

    static engine::Vec3 At(const ItemBall* ball) { return ball->GetNode()->WorldPosition(); }
    static float Radius(const ItemBall* ball) { return ball->colliderCircle->Radius(); }
    // How far the two most overlapping balls reach into each other, as a share of the
    // smaller one's radius.
    static float DeepestOverlap(const std::vector<ItemBall*>& balls) {
        float deepest = 0;
        for (size_t i = 0; i < balls.size(); ++i)
            for (size_t j = i + 1; j < balls.size(); ++j) {
                engine::Vec3 a = At(balls[i]), b = At(balls[j]);
                const float gap = std::hypot(a.x - b.x, a.y - b.y) - Radius(balls[i]) - Radius(balls[j]);
                deepest = std::max(deepest, -gap / std::min(Radius(balls[i]), Radius(balls[j])));
            }
        return deepest;
    }
    static float FastestSpeed(const std::vector<ItemBall*>& balls) {
        float fastest = 0;
        for (const ItemBall* b : balls) {
            engine::Vec2 v = b->Rigid->Velocity();
            fastest = std::max(fastest, std::sqrt(v.x * v.x + v.y * v.y));
        }
        return fastest;
    }
};

// What one refresh of a settled pile did: how many buried balls rose above the middle, where
// the balls went, how deep the deepest pair of each frame overlapped.
struct StirResult {
    int buried = 0, risen = 0;
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    std::vector<float> overlaps;
};

TEST_F(GameSceneFieldTest, ARefreshBringsBuriedBallsUpAndThePileSettlesAgainInsideTheField) {
    // A stirred pile is chaotic: one pile may keep its buried balls down by chance, so the
    // refresh is judged over several piles, each dropped from its own seed.
    constexpr uint64_t kPiles = 6;
    int buried = 0, risen = 0;
    for (uint64_t pile = 1; pile <= kPiles; ++pile) {
        SCOPED_TRACE("pile " + std::to_string(pile));
        if (Global::pMain()) engine::Node::Destroy(Global::pMain()->GetNode());
        AdvanceFrames(1);
        engine::Random::Seed(pile);
        std::vector<ItemBall*> balls = StartBiggestLevel();
        ASSERT_GE(balls.size(), 20u);
        Advance(2.5);
        EXPECT_LT(FastestSpeed(balls), 0.2f) << "the dropped pile is at rest";

        std::vector<float> heights;
        for (const ItemBall* b : balls) heights.push_back(At(b).y);
        std::vector<float> sorted = heights;
        std::sort(sorted.begin(), sorted.end());
        const float buriedBelow = sorted[sorted.size() / 4];
        const float middle = sorted[sorted.size() / 2];

        DispatcherMgr::Emit("ContinueForce");
        StirResult stir;
        std::vector<float> highest = heights;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            AdvanceFrames(1);
            stir.overlaps.push_back(DeepestOverlap(balls));
            for (size_t i = 0; i < balls.size(); ++i) {
                engine::Vec3 p = At(balls[i]);
                highest[i] = std::max(highest[i], p.y);
                stir.left = std::min(stir.left, p.x), stir.right = std::max(stir.right, p.x);
                stir.low = std::min(stir.low, p.y), stir.high = std::max(stir.high, p.y);
            }
        }
        for (size_t i = 0; i < balls.size(); ++i)
            if (heights[i] <= buriedBelow) {
                ++stir.buried;
                stir.risen += highest[i] > middle;
            }
        buried += stir.buried, risen += stir.risen;
        // Inside the walls, above the floor, below the word panel.
        EXPECT_GT(stir.left, -350);
        EXPECT_LT(stir.right, 350);
        EXPECT_GT(stir.low, -560);
        EXPECT_LT(stir.high, 300);
        // Fast balls move in short sub-steps, so even thrown about they hardly sink into one
        // another; in whole steps the deepest pair of most frames overlaps by a fifth of a radius.
        std::sort(stir.overlaps.begin(), stir.overlaps.end());
        EXPECT_LT(stir.overlaps[stir.overlaps.size() * 9 / 10], 0.1f)
            << "balls sink into each other while stirred";
        EXPECT_LT(stir.overlaps.back(), 0.25f) << "two balls sank deep into each other";
        Advance(4);
        EXPECT_LT(FastestSpeed(balls), 0.2f) << "the stirred pile comes to rest";
        int rolled = 0;
        for (const ItemBall* b : balls) {
            rolled += std::fabs(b->GetNode()->WorldRotation()) > 1;
            const float letter = std::remainder(b->textLetter->GetNode()->WorldRotation(), 360.0f);
            EXPECT_NEAR(letter, 0, 0.5f) << "the letter " << b->Letter() << " stays upright";
        }
        EXPECT_GT(rolled, 0) << "the balls themselves roll";
    }
    // With the bottom row left wedged under the rising column only about 60 % come up.
    EXPECT_GE(risen * 4, buried * 3) << "three buried balls in four come up above the middle of the pile";
}

}  // namespace
