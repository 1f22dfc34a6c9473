/*
 * Checks helpers that read or change a node's place, size, scale, colour and visibility. Each test
 * builds its own small tree under the runtime root and looks at the result at once, with no frames
 * in between.
 */
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ViewExtend.h"
#include "tests/support/GameTest.h"

namespace {

class ViewExtendTest : public GameTest {};

TEST_F(ViewExtendTest, ToAngleMeasuresFromStraightDownClockwiseTowardsTheRight) {
    engine::Node* tf = engine::Runtime::Instance().Root()->AddChild("Wheel");
    tf->SetLocalPosition({100, 100});
    struct Case {
        engine::Vec2 world;
        float degrees;
    } cases[] = {
        {{100, 0}, 0}, {{200, 100}, 90}, {{100, 200}, 180}, {{0, 100}, 270}, {{200, 200}, 135}, {{0, 0}, 315},
    };
    for (auto& c : cases)
        EXPECT_NEAR(ViewExtend::ToAngle(tf, c.world), c.degrees, 1e-3) << c.world.x << "," << c.world.y;
    // After a quarter turn, the point to the right in the world lies straight down in the node's
    // own axes, so 90 becomes 0.
    tf->SetLocalRotation(90);  // the point is taken into the node's own space
    EXPECT_NEAR(ViewExtend::ToAngle(tf, {200, 100}), 0, 1e-3);
}

TEST_F(ViewExtendTest, SettersKeepTheOtherCoordinates) {
    engine::Node* tf = engine::Runtime::Instance().Root()->AddChild("Panel");
    tf->SetLocalPosition({1, 2, 3});
    tf->SetLocalScale({1, 1, 5});
    tf->SetSize({10, 20});
    ViewExtend::SetLocPosX(tf, 7);
    ViewExtend::SetHeight(tf, 40);
    // SetScale changes x and y and leaves the z of 5 alone, while Set3DScales below writes all
    // three.
    ViewExtend::SetScale(tf, 2);
    EXPECT_EQ(tf->LocalPosition(), (engine::Vec3{7, 2, 3}));
    EXPECT_EQ(tf->Size(), (engine::Vec2{10, 40}));
    EXPECT_EQ(tf->LocalScale(), (engine::Vec3{2, 2, 5}));
    ViewExtend::Set3DScales(tf, 3);
    EXPECT_EQ(tf->LocalScale(), (engine::Vec3{3, 3, 3}));
}

TEST_F(ViewExtendTest, FindCAndSetColorsReachNestedGraphics) {
    engine::Node* tf = engine::Runtime::Instance().Root()->AddChild("ImageGold");
    auto* image = tf->AddComponent<engine::Image>();
    engine::Node* label = tf->AddChild("Text");
    auto* text = label->AddComponent<engine::Text>();
    // The label is switched off before the search and the colouring, so both have to reach
    // inactive nodes.
    label->SetActive(false);
    EXPECT_EQ(ViewExtend::FindC<engine::Text>(tf, "Text"), text);
    // The child exists but has no image; the one on the parent is not taken in its place.
    EXPECT_EQ(ViewExtend::FindC<engine::Image>(tf, "Text"), nullptr);
    ViewExtend::SetColors(tf, {1, 0, 0, 1});
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1})) << "inactive children are coloured too";
    ViewExtend::Hide(text);
    EXPECT_FALSE(ViewExtend::IsActive(text));
}

}  // namespace
