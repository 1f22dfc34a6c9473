/*
 * Tries two scene helpers on real nodes: a fade that brings its own canvas group, and a guard
 * object that moves a node under another parent until it is popped. The fade needs simulated
 * frames; the move and its undoing happen at once.
 */
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/SaveTransform.h"
#include "foundation/TweenFade.h"
#include "tests/support/GameTest.h"

namespace {

class MotionComponentsTest : public GameTest {};

TEST_F(MotionComponentsTest, TweenFadeFadesItsGroupInWhenItStarts) {
    engine::Node* node = engine::Runtime::Instance().Root()->AddChild("Panel");
    auto* fade = node->AddComponent<TweenFade>();
    // The value acts as the length of the fade, not as a wait before it: about 0.27 s in, alpha is
    // already above 0.3.
    fade->fDelay = 0.5f;
    AdvanceFrames(1);
    auto* group = node->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "a group is added when there is none";
    EXPECT_LT(group->alpha, 0.2f);
    Advance(0.25);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1.0f);
    Advance(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(MotionComponentsTest, SaveTransformLiftsAndPutsBackInPlace) {
    engine::Node* root = engine::Runtime::Instance().Root();
    engine::Node* panel = root->AddChild("Panel");
    panel->SetLocalPosition({100, 0});
    panel->AddChild("First");
    engine::Node* target = panel->AddChild("Target");
    target->SetLocalPosition({10, 20});
    panel->AddChild("Last");
    engine::Node* mask = root->AddChild("Mask");

    SaveTransform saved(target, mask);
    EXPECT_EQ(target->Parent(), mask);
    EXPECT_FLOAT_EQ(target->WorldPosition().x, 110) << "its place on screen stays";
    saved.Pop();
    EXPECT_EQ(target->Parent(), panel);
    // Index 1 is the slot between First and Last; a plain re-append to the panel would give 2.
    EXPECT_EQ(target->SiblingIndex(), 1);
    EXPECT_FLOAT_EQ(target->LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(target->LocalPosition().y, 20);
}

}  // namespace
