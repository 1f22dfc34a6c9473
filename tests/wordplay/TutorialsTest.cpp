/*
 * Exercises the tutorial layer in two parts. GuideMaskTest covers the mask with a hole: which
 * touches it lets through and the mesh it draws around its target. TutorialsControlTest plays
 * short JSON scripts on a screen of three buttons, where Play starts a script, steps advance by
 * time, taps or dispatcher events, and nCurStep shows how far it has come. Steps that wait are
 * driven by emitting the event that the game's buttons would send.
 */
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "foundation/DispatcherMgr.h"
#include "layouts/TutorialsLayout.h"
#include "tests/support/GameTest.h"
#include "wordplay/TutorialsControl.h"
#include "wordplay/UGUINoviceGuideMask.h"

namespace {

using Novice::UGUINoviceGuideMask;

// A full-screen button with the guide mask over it, and a small target rectangle.
class GuideMaskTest : public GameTest {
protected:
    // Sibling order decides who gets a touch: the mask is added last and so lies over both the
    // button and the target.
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* root = engine::Runtime::Instance().Root();
        below = root->AddChild("Below");
        // Anchors at opposite corners with a zero size delta stretch the node over its whole
        // parent.
        below->SetAnchors({0, 0}, {1, 1});
        below->SetSizeDelta({0, 0});
        below->AddComponent<engine::Image>();
        below->AddComponent<engine::Button>();
        target = root->AddChild("Target");
        target->SetSizeDelta({100, 60});
        target->SetLocalPosition({200, -300, 0});
        engine::Node* node = root->AddChild("Mask");
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({0, 0});
        mask = node->AddComponent<UGUINoviceGuideMask>();
        mask->color = {0, 0, 0, 0.6f};
    }
    // Finds what a touch would land on without clicking it. A touch that lands on nothing gives
    // null.
    engine::Node* Hit(engine::Vec2 at) const {
        engine::Graphic* g = engine::EventSystem::Instance().Raycast(at);
        return g ? g->GetNode() : nullptr;
    }

    engine::Node* below = nullptr;
    engine::Node* target = nullptr;
    UGUINoviceGuideMask* mask = nullptr;
};

TEST_F(GuideMaskTest, TouchesPassOnlyInsideItsRaycastTarget) {
    struct Case {
        const char* what;
        bool withTarget;
        engine::Vec2 at;
        bool passes;
    };
    // The target is 100 by 60 around (200, -300), so it spans x 150 to 250 and y -330 to -270.
    // That puts (248, -272) just inside, (250, -300) on the edge and (252, -300) outside.
    const Case cases[] = {
        {"no target: the middle is taken", false, {0, 0}, false},
        {"no target: where a hole would be is taken too", false, {200, -300}, false},
        {"inside the target passes", true, {200, -300}, true},
        {"near its corner, inside, passes", true, {248, -272}, true},
        {"on its edge passes", true, {250, -300}, true},
        {"just outside is taken", true, {252, -300}, false},
        {"far outside is taken", true, {-200, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This field alone governs touches. The drawn hole is set separately through SetTarget in
        // the next test.
        mask->_RaycastTarget = c.withTarget ? target : nullptr;
        EXPECT_EQ(Hit(c.at), c.passes ? below : mask->GetNode());
        // And through a whole tap: the button below is clicked only through the hole.
        EXPECT_EQ(TapAt(c.at), c.passes ? below : nullptr);
    }
    // A target that is not on screen lets nothing through.
    mask->_RaycastTarget = target;
    target->SetActive(false);
    EXPECT_EQ(Hit({200, -300}), mask->GetNode());
    target->SetActive(true);
    engine::Node::Destroy(target);
    // The target is destroyed while the mask still refers to it; after a frame the mask must treat
    // it as no target at all.
    AdvanceFrames(1);
    EXPECT_EQ(Hit({200, -300}), mask->GetNode());
}

TEST_F(GuideMaskTest, TheHoleFollowsItsTargetAndClosesWhenTheTargetGoes) {
    engine::UIMesh mesh;
    EXPECT_FALSE(mask->PopulateMesh(mesh)) << "without a target it draws as a plain image";
    mask->SetTarget(target);
    ASSERT_TRUE(mask->PopulateMesh(mesh));
    // Four corners of the full rectangle followed by four of the hole.
    ASSERT_EQ(mesh.positions.size(), 8u);
    const engine::Vec2 size = mask->GetNode()->Size();
    // Corners 0 and 2 are opposite ones, the top left and bottom right of the mask, so two checks
    // fix the whole outer rectangle.
    EXPECT_EQ(mesh.positions[0], (engine::Vec2{-size.x / 2, size.y / 2}));
    EXPECT_EQ(mesh.positions[2], (engine::Vec2{size.x / 2, -size.y / 2}));
    EXPECT_EQ(mesh.positions[4], (engine::Vec2{150, -270})) << "the hole's top-left";
    EXPECT_EQ(mesh.positions[6], (engine::Vec2{250, -330})) << "its bottom-right";
    EXPECT_EQ(mesh.indices, std::vector<int>(UGUINoviceGuideMask::kFrameTriangles.begin(),
                                             UGUINoviceGuideMask::kFrameTriangles.end()));

    // The target moves: the next frame measures it again.
    target->SetLocalPosition({0, 0, 0});
    AdvanceFrames(1);
    // The same 100 by 60 target, now centred on the origin, gives half its size on each side: 50
    // and 30.
    EXPECT_EQ(mask->_targetMin, (engine::Vec3{-50, -30, 0}));
    EXPECT_EQ(mask->_targetMax, (engine::Vec3{50, 30, 0}));

    engine::Node::Destroy(target);
    AdvanceFrames(2);
    mesh.Clear();
    EXPECT_FALSE(mask->PopulateMesh(mesh)) << "a full rectangle again";
}

// A screen with a few buttons and the tutorial layer built as the game builds it, playing
// scripts given here.
class TutorialsControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Built apart and then placed, as a template is: its components wake up wired.
        auto built = engine::Node::Create("Screen");
        // Kept as a plain pointer, since `built` goes out of scope when SetUp ends and the scene
        // tree holds the node from then on.
        screen = built.get();
        screen->SetAnchors({0, 0}, {1, 1});
        screen->SetSizeDelta({0, 0});
        engine::Node* row = screen->AddChild("Row");
        for (const char* name : {"First", "Second", "Third"}) {
            engine::Node* b = row->AddChild(name);
            b->SetSizeDelta({80, 80});
            b->AddComponent<engine::Image>();
            b->AddComponent<engine::Button>();
        }
        row->Find("Second")->SetLocalPosition({0, -400, 0});
        row->Find("Third")->SetLocalPosition({0, 400, 0});
        // Built while the screen is still outside the running scene; the parent is set afterwards,
        // once the buttons and the tutorial layer are complete.
        tutorials = TutorialsLayout::Build(screen, "Tutorials/None");
        built->SetParent(engine::Runtime::Instance().Root(), false);
        // Counts finished scripts, so a test can tell one proper end from none or from two.
        DispatcherMgr::On("TutorialsEnd", this, "end", [this] { ++ends; });
    }
    // Keys run one ahead of the index given to Play: a script under key 1 is started by Play(0),
    // one under key 2 by Play(1).
    void Script(int key, const std::string& text) {
        tutorials->dictConfigs.Set(key, engine::TextAsset::FromText("Tutorials/Test", text));
    }
    engine::Node* Mask() const { return tutorials->imgMask->GetNode(); }

    engine::Node* screen = nullptr;
    TutorialsControl* tutorials = nullptr;
    int ends = 0;
};

TEST_F(TutorialsControlTest, AScriptRunsOnceItsFlagSavedBeforeItsFirstStep) {
    Script(
        1,
        R"([{"type": "Mask", "show": true, "alpha": true}, {"type": "ShowHint", "hint": {"text": "Hi"}}])");
    EXPECT_FALSE(tutorials->Play(1)) << "no script under key 2";
    // A refused start must leave no flag behind, or a script added later would count as already
    // shown.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TutorialsLevel1"));
    ASSERT_TRUE(tutorials->Play(0));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialsLevel0"), 1) << "saved at once";
    EXPECT_TRUE(tutorials->IsPlay());
    EXPECT_TRUE(Mask()->ActiveSelf());
    EXPECT_FLOAT_EQ(tutorials->imgMask->color.a, 0) << "shown transparent first";
    // -1 means that the script is running but has not reached its first step, number 0.
    EXPECT_EQ(tutorials->nCurStep, -1);
    Advance(0.3);
    EXPECT_EQ(tutorials->nCurStep, -1) << "the first step comes after 0.4 s";
    Advance(0.4);
    // 0.7 s in all. Step 0 does not wait, so the script has moved straight on to the hint at step
    // 1, and the mask has had time to fade in.
    EXPECT_EQ(tutorials->nCurStep, 1);
    EXPECT_NEAR(tutorials->imgMask->color.a, tutorials->fMaskAlpha, 1e-4);
    EXPECT_EQ(tutorials->textHint->GetText(), "Hi");

    // The hint is the last step, so this one tap also ends the script, hides the mask and sends
    // TutorialsEnd.
    EXPECT_EQ(Tap(tutorials->btnMask->GetNode()), Mask()) << "a tap on the dim layer goes on";
    EXPECT_FALSE(tutorials->IsPlay());
    EXPECT_FALSE(Mask()->ActiveSelf());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tutorials->Play(0)) << "shown before";
}

TEST_F(TutorialsControlTest, AFadedOutMaskStillTakesTouchesAndAConditionWaitsForItsExactName) {
    Script(1, R"([{"type": "Mask", "show": true, "alpha": true}, {"type": "Mask", "alpha": false},
                  {"type": "Condition", "name": "TouchLetterBall_A"}, {"type": "Delay", "time": 1}])");
    ASSERT_TRUE(tutorials->Play(0));
    // Just past the 0.4 s start delay. Both mask steps pass without waiting, which leaves the
    // script at the condition, step 2, while the fade is still running.
    Advance(0.45);
    EXPECT_EQ(tutorials->nCurStep, 2);
    Advance(0.21);
    EXPECT_FLOAT_EQ(tutorials->imgMask->color.a, 0) << "faded out in 0.2 s";
    EXPECT_TRUE(Mask()->ActiveInHierarchy()) << "but still there";
    engine::Node* first = screen->Find("Row/First");
    EXPECT_EQ(Tap(first), Mask()) << "it takes the tap; the dim layer's button waits too";
    EXPECT_EQ(tutorials->nCurStep, 2);

    // Names that share the prefix but differ at the end: another letter, a longer name that begins
    // with the right one, and no letter. A match by prefix would let the second through.
    for (const char* other : {"TouchLetterBall_B", "TouchLetterBall_AB", "TouchLetterBall_"})
        DispatcherMgr::Emit("TutorialsEqualCondition", std::string(other));
    EXPECT_EQ(tutorials->nCurStep, 2) << "other balls do not count";
    DispatcherMgr::Emit("TutorialsEqualCondition", std::string("TouchLetterBall_A"));
    EXPECT_EQ(tutorials->nCurStep, 3);
    // The last step is a delay of 1 s, and the script ends by itself when it is over.
    Advance(1.1);
    EXPECT_FALSE(tutorials->IsPlay());
}

TEST_F(TutorialsControlTest, ATouchStepLiftsItsTargetAndAnyPropGoesOnPuttingItBack) {
    Script(1, R"([{"type": "Mask", "show": true, "alpha": true},
                  {"type": "TouchProp", "target": "Row/Second", "hint": {"text": "Use it", "offy": 100}},
                  {"type": "TouchButton", "target": "Row/First"}])");
    engine::Node* row = screen->Find("Row");
    engine::Node* second = row->Find("Second");
    // Taken before the script starts, to show that the change of parent does not move the button
    // on screen.
    const engine::Vec3 world = second->WorldPosition();
    ASSERT_TRUE(tutorials->Play(0));
    Advance(0.5);
    EXPECT_EQ(second->Parent(), tutorials->GetNode()) << "lifted above the dim layer";
    EXPECT_EQ(second->WorldPosition(), world) << "where it was on screen";
    EXPECT_EQ(tutorials->WaitingTarget(), second);
    // The target is at y = -400 and offy is 100, so the hint belongs at -300.
    EXPECT_FLOAT_EQ(tutorials->textHint->GetNode()->LocalPosition().y, -300) << "its offy above the target";
    EXPECT_EQ(Tap(row->Find("First")), Mask()) << "the rest is under the mask";
    EXPECT_EQ(Tap(second), second) << "the lifted target takes its own tap";
    EXPECT_EQ(tutorials->nCurStep, 1) << "a tap alone is not a prop";

    // Whichever prop button reports its use.
    DispatcherMgr::Emit("TutorialsTouchProp");
    // Leaving the step returns the button to its row before the next step lifts another one.
    EXPECT_EQ(second->Parent(), row);
    EXPECT_EQ(tutorials->nCurStep, 2);
    // The script is now at the TouchButton step, so the event that completed the last step must
    // have no effect.
    DispatcherMgr::Emit("TutorialsTouchProp");
    EXPECT_EQ(tutorials->nCurStep, 2) << "a TouchButton step waits for a button";
    DispatcherMgr::Emit("TutorialsTouchButton");
    // The row has three buttons, so one merely appended on its return would end up at index 2. The
    // old indices 0 and 1 show that each went back to its own slot.
    EXPECT_EQ(row->Find("First")->SiblingIndex(), 0) << "each back in its place among its siblings";
    EXPECT_EQ(second->SiblingIndex(), 1);
    EXPECT_FALSE(tutorials->IsPlay());
    EXPECT_EQ(ends, 1);
}

TEST_F(TutorialsControlTest, AStepThatCannotBePlayedIsPassedOverInsteadOfStallingTheScreen) {
    // Four steps that cannot be carried out: a missing target, an unknown type, a ball that is not
    // there and a level button this screen lacks. One that waited anyway would leave the mask over
    // the screen with no way on.
    Script(1, R"([{"type": "Mask", "show": true, "alpha": true}, {"type": "Target", "target": "Row/Gone"},
                  {"type": "Dance"}, {"type": "HintBall", "letter": "Q"}, {"type": "TouchLevel1"}])");
    ASSERT_TRUE(tutorials->Play(0));
    Advance(0.5);
    EXPECT_FALSE(tutorials->IsPlay()) << "every step after the mask was passed over";
    EXPECT_FALSE(Mask()->ActiveSelf());
    EXPECT_TRUE(LogContains("no target \"Row/Gone\""));
    EXPECT_TRUE(LogContains("no step type \"Dance\""));
    EXPECT_TRUE(LogContains("no ball \"Q\""));
    // With the script over and the mask hidden, an ordinary tap reaches the button again.
    EXPECT_EQ(Tap(screen->Find("Row/First")), screen->Find("Row/First"));

    // Text that is not a JSON list makes Play return false, with nothing started.
    Script(2, "not a list");
    EXPECT_FALSE(tutorials->Play(1));
    EXPECT_FALSE(tutorials->IsPlay());
}

}  // namespace
