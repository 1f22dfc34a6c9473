#include "foundation/CurrentComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "tests/support/GameTest.h"

namespace {

class Probe : public engine::ComponentOf<Probe> {};

class CurrentComponentTest : public GameTest {
protected:
    static Probe* NewProbe(const char* name) {
        return engine::Runtime::Instance().Root()->AddChild(name)->AddComponent<Probe>();
    }
};

TEST_F(CurrentComponentTest, TheLastSetStaysUntilItGoesAndAnOlderOneGoingLeavesIt) {
    // Not installed in this context: none, never a stop.
    EXPECT_EQ(CurrentComponent<Probe>::Get(), nullptr);
    CurrentComponent<Probe>::Install(engine::Context::Current());
    EXPECT_EQ(CurrentComponent<Probe>::Get(), nullptr);

    Probe* older = NewProbe("Older");
    Probe* newer = NewProbe("Newer");
    CurrentComponent<Probe>::Set(older);
    CurrentComponent<Probe>::Set(newer);
    EXPECT_EQ(CurrentComponent<Probe>::Get(), newer);
    CurrentComponent<Probe>::Clear(older);
    EXPECT_EQ(CurrentComponent<Probe>::Get(), newer);

    // Destroyed without clearing itself: the slot reads as none.
    engine::Node::Destroy(newer->GetNode());
    AdvanceFrames(1);
    EXPECT_EQ(CurrentComponent<Probe>::Get(), nullptr);

    // Each context has its own slot: a new one holds nothing of the old one's.
    CurrentComponent<Probe>::Set(older);
    ASSERT_EQ(CurrentComponent<Probe>::Get(), older);
    RestartProcess();
    CurrentComponent<Probe>::Install(engine::Context::Current());
    EXPECT_EQ(CurrentComponent<Probe>::Get(), nullptr);
}

}  // namespace
