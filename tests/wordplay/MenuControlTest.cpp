/*
 * Checks how the level screen's gold counter, menu button and prop buttons slide off and back, and
 * how the dark backdrop fades with them. SetUp places four nodes at known positions, and the tests
 * call the menu's show and hide methods, advance time and compare positions with those starting
 * values.
 */
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "tests/support/GameTest.h"
#include "wordplay/MenuControl.h"

namespace {

class MenuControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Node* scene = engine::Runtime::Instance().Root()->AddChild("Scene");
        // Woken only after the nodes are placed and coloured, so that the menu can take these
        // positions and the alpha of 0.4 as its resting state.
        scene->SetActive(false);
        menu = scene->AddComponent<MenuControl>();
        auto place = [&](const char* name, engine::Vec3 at) {
            engine::Node* n = scene->AddChild(name);
            n->SetLocalPosition(at);
            return n;
        };
        menu->tfMoney = money = place("Money", {230, 600, 0});
        menu->tfBtnMenu = button = place("Menu", {-300, 600, 0});
        menu->tfPropBtnLayer = props = place("Props", {0, -480, 0});
        menu->imgColliderBG = place("Backdrop", {0, -300, 0})->AddComponent<engine::Image>();
        menu->imgColliderBG->color.a = 0.4f;
        scene->SetActive(true);
    }
    static engine::Vec3 At(engine::Node* n) { return n->LocalPosition(); }
    MenuControl* menu = nullptr;
    engine::Node *money = nullptr, *button = nullptr, *props = nullptr;
};

TEST_F(MenuControlTest, HiddenAtOnceThenSlidInWithTheLevel) {
    // No time passes before the checks, so this hide is immediate. Gold goes 300 to the right (230
    // to 530), the menu button 300 to the left and the props 800 down.
    menu->MenuBtnHide(true, false);
    EXPECT_EQ(At(money), (engine::Vec3{530, 600, 0}));
    EXPECT_EQ(At(button), (engine::Vec3{-600, 600, 0}));
    EXPECT_EQ(At(props), (engine::Vec3{0, -1280, 0}));
    EXPECT_FLOAT_EQ(menu->imgColliderBG->color.a, 0);
    menu->Init();
    Advance(0.25);
    // Strictly between both ends a quarter of a second in, which shows a slide and not a jump.
    EXPECT_GT(At(money).x, 230);
    EXPECT_LT(At(money).x, 530);
    Advance(1.0);
    EXPECT_EQ(At(money), (engine::Vec3{230, 600, 0}));
    EXPECT_EQ(At(button), (engine::Vec3{-300, 600, 0}));
    EXPECT_EQ(At(props), (engine::Vec3{0, -480, 0}));
    EXPECT_NEAR(menu->imgColliderBG->color.a, 0.4f, 1e-4);
}

TEST_F(MenuControlTest, AWinSlidesTheFieldButtonsAwayAndKeepsGoldAndMenu) {
    menu->MenuBtnHide(false, true);
    Advance(0.7);
    EXPECT_EQ(At(money), (engine::Vec3{230, 600, 0}));
    EXPECT_EQ(At(button), (engine::Vec3{-300, 600, 0}));
    EXPECT_EQ(At(props), (engine::Vec3{0, -1280, 0}));
    EXPECT_NEAR(menu->imgColliderBG->color.a, 0, 1e-4);
    menu->HideBtnMoney();
    Advance(0.6);
    EXPECT_EQ(At(money), (engine::Vec3{530, 600, 0}));
    // Shown again: the gold counter, away, slides back; the menu button, in place, stays put.
    menu->MenuBtnShow();
    AdvanceFrames(1);
    // Checked after a single frame: a button first thrown off screen and slid back would still be
    // far from -300 here.
    EXPECT_EQ(At(button), (engine::Vec3{-300, 600, 0}));
    Advance(0.6);
    EXPECT_EQ(At(money), (engine::Vec3{230, 600, 0}));
}

}  // namespace
