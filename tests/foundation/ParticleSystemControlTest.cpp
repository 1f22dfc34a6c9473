/*
 * Checks that a node carrying ParticleSystemControl with bDestroySelf set lives as long as the
 * longest start lifetime found in its subtree, and that it stays when the flag is left alone. The
 * parameterised test builds a three-level node tree from an Effect row, while the two fixed tests
 * spawn the sparkle template. Nodes are watched through engine::Handle, because a raw pointer says
 * nothing about a destroyed node.
 */
#include <ostream>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "foundation/ParticleSystemControl.h"
#include "tests/support/GameTest.h"

using engine::ParticleSystem;

namespace {

struct Effect {
    const char* name;
    float own;    // start lifetime on the node itself (< 0: no system there)
    float child;  // on a child (< 0: none)
    float grandchild;
    // Expected LongestLifetime() over all three levels; 0 when no node has a system.
    float longest;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const Effect& c, std::ostream* os) { *os << c.name; }
};

class ParticleSystemControlTest : public GameTest {};

class ParticleSystemControlTreeTest : public ParticleSystemControlTest,
                                      public ::testing::WithParamInterface<Effect> {
protected:
    static void AddSystem(engine::Node* node, float lifetime) {
        // The node itself still exists, so a negative lifetime leaves a gap in the tree that the
        // search must pass through.
        if (lifetime < 0) return;
        node->AddComponent<ParticleSystem>()->startLifetime = lifetime;
    }
};

TEST_P(ParticleSystemControlTreeTest, DestroysItsNodeAfterTheLongestLifetime) {
    const Effect& c = GetParam();
    auto* fx = engine::Runtime::Instance().Root()->AddChild("Fx");
    AddSystem(fx, c.own);
    engine::Node* child = fx->AddChild("child");
    AddSystem(child, c.child);
    AddSystem(child->AddChild("grandchild"), c.grandchild);
    auto* control = fx->AddComponent<ParticleSystemControl>();
    control->bDestroySelf = true;
    EXPECT_FLOAT_EQ(control->LongestLifetime(), c.longest);

    engine::Handle<engine::Node> handle(fx);
    // It starts on the first frame and waits from there.
    const int frames = static_cast<int>(c.longest * 60 + 0.5f);
    // The lifetime is rounded to whole frames at 60 per second: 1.5 s gives 90, so the node is
    // alive after frame 90 and gone after 91. With no system the count is 0 and the first frame
    // destroys it.
    AdvanceFrames(frames);
    EXPECT_TRUE(handle.IsAlive());
    AdvanceFrames(1);
    EXPECT_FALSE(handle.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Trees, ParticleSystemControlTreeTest,
                         ::testing::Values(Effect{"OwnLongest", 2.0f, 0.5f, -1, 2.0f},
                                           Effect{"ChildLongest", 0.4f, 1.0f, -1, 1.0f},
                                           Effect{"GrandchildLongest", -1, 0.3f, 1.5f, 1.5f},
                                           Effect{"NoSystemAtAll", -1, -1, -1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemControlTest, WithoutDestroySelfTheEffectStays) {
    engine::Node* fx = ParticleSystem::Spawn("Particles/sparkle", engine::Runtime::Instance().Root());
    ASSERT_NE(fx, nullptr);
    fx->AddComponent<ParticleSystemControl>();
    engine::Handle<engine::Node> handle(fx);
    // Twice the 1.5 s that this template's longest system lasts, so an unwanted destruction would
    // have happened by now.
    Advance(3);
    EXPECT_TRUE(handle.IsAlive());
}

TEST_F(ParticleSystemControlTest, SpawnedDescriptionGoesAfterItsGlow) {
    engine::Node* fx = ParticleSystem::Spawn("Particles/sparkle", engine::Runtime::Instance().Root());
    ASSERT_NE(fx, nullptr);
    auto* control = fx->AddComponent<ParticleSystemControl>();
    control->bDestroySelf = true;
    EXPECT_FLOAT_EQ(control->LongestLifetime(), 1.5f);  // the "glow" child
    engine::Handle<engine::Node> handle(fx);
    Advance(1.5);
    EXPECT_TRUE(handle.IsAlive());
    AdvanceFrames(1);
    EXPECT_FALSE(handle.IsAlive());
}

}  // namespace
