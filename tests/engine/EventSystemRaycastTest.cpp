/*
 * Checks which graphic a pointer position reaches in a canvas tree, as the fixture's hit test
 * reports it by node name. Two suites are table driven: a shared body builds a small scene, a row
 * alters it, and the name found at the row's point is compared with the expected one. One table
 * covers draw order, switched-off nodes, groups and masks; the other covers rotation, scale and
 * pivot. The last tests cover a graphic with its own shape, the ordered list of hits and stacking
 * between scene roots. The points are worked out from the sizes in the shared bodies, so change
 * them together.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/EventSystemFixture.h"

using engine::CanvasGroup;
using engine::Node;
using engine::Vec2;

namespace {

// Two overlapping boxes, Back drawn first and Front over it, both 100 x 100 around the origin;
// each case changes the scene and names what the pointer at its point must hit.
struct RaycastCase {
    const char* name;
    // Runs after both boxes exist and before the hit test, so a row may move, disable or destroy
    // either one, or add nodes over them.
    std::function<void(Node* canvas, Node* back, Node* front)> arrange;
    Vec2 at;
    // Name of the node that must be hit, or "(none)" when the point must reach nothing.
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const RaycastCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastTargets : public EventSystemTest, public ::testing::WithParamInterface<RaycastCase> {};

TEST_P(RaycastTargets, TopmostDrawnTargetWins) {
    const RaycastCase& c = GetParam();
    Node* back = Box(canvas, "Back", {0, 0}, {100, 100});
    Node* front = Box(canvas, "Front", {0, 0}, {100, 100});
    c.arrange(canvas, back, front);
    EXPECT_EQ(HitName(c.at), c.expected);
}

// Each box spans -50 to 50 on both axes, so x = 51 is one unit outside, while the corner (50, -50)
// still counts as inside.
const RaycastCase kRaycastCases[] = {
    {"LaterSiblingIsOnTop", [](Node*, Node*, Node*) {}, {0, 0}, "Front"},
    {"SiblingOrderChangesTheWinner",
     [](Node*, Node*, Node* front) { front->SetAsFirstSibling(); },
     {0, 0},
     "Back"},
    {"OutsideEveryBoxHitsNothing", [](Node*, Node*, Node*) {}, {51, 0}, "(none)"},
    {"EdgeOfTheRectIsInside", [](Node*, Node*, Node*) {}, {50, -50}, "Front"},
    {"ChildIsOverItsParent",
     [](Node*, Node*, Node* front) {
         // Spans x 0 to 20 inside Front, so the point (10, 0) lies in the child, Front and Back at
         // once.
         EventSystemTest::Box(front, "FrontChild", {10, 0}, {20, 20});
     },
     {10, 0},
     "FrontChild"},
    // Depth first: a child of the earlier sibling is still under the later sibling.
    {"ChildOfEarlierSiblingIsUnderLaterSibling",
     [](Node*, Node* back, Node*) {
         EventSystemTest::Box(back, "BackChild", {10, 0}, {20, 20});
     },
     {10, 0},
     "Front"},
    {"ChildOutsideItsParentStillHits",
     [](Node*, Node*, Node* front) {
         // Spans x 190 to 210 while its parent ends at 50: without a mask, the parent's rectangle
         // does not limit where children are hit.
         EventSystemTest::Box(front, "Far", {200, 0}, {20, 20});
     },
     {200, 0},
     "Far"},
    {"RaycastTargetOffIsTransparent",
     [](Node*, Node*, Node* front) { front->GetComponent<engine::Image>()->raycastTarget = false; },
     {0, 0},
     "Back"},
    {"TextIsNotATargetByDefault",
     [](Node* canvas, Node*, Node*) {
         // The false argument leaves out the image, so the text is the only graphic on this
         // topmost node.
         EventSystemTest::Box(canvas, "Label", {0, 0}, {100, 100}, false)->AddComponent<engine::Text>();
     },
     {0, 0},
     "Front"},
    {"NodeWithoutGraphicIsTransparent",
     [](Node* canvas, Node*, Node*) {
         EventSystemTest::Box(canvas, "Empty", {0, 0}, {100, 100}, false);
     },
     {0, 0},
     "Front"},
    {"DisabledGraphicIsTransparent",
     [](Node*, Node*, Node* front) { front->GetComponent<engine::Image>()->SetEnabled(false); },
     {0, 0},
     "Back"},
    {"InactiveNodeIsTransparent", [](Node*, Node*, Node* front) { front->SetActive(false); }, {0, 0}, "Back"},
    {"NodeBeingDestroyedIsTransparent",
     [](Node*, Node*, Node* front) { Node::Destroy(front); },
     {0, 0},
     "Back"},
    {"CollapsedNodeIsTransparent",
     [](Node*, Node*, Node* front) {
         // Zero scale on x and y leaves no area to hit, and a transform that cannot be inverted to
         // bring the point into local space.
         front->SetLocalScale({0, 0, 1});
     },
     {0, 0},
     "Back"},
    {"GroupNotBlockingRaycastsIsTransparent",
     [](Node*, Node*, Node* front) {
         EventSystemTest::Box(front, "Inner", {0, 0}, {50, 50});
         // The flag covers the whole subtree: Inner also lies under the point, yet the pointer
         // passes both and reaches Back.
         front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
     },
     {0, 0},
     "Back"},
    {"InnerGroupIgnoringParentsBlocksAgain",
     [](Node*, Node*, Node* front) {
         Node* inner = EventSystemTest::Box(front, "Inner", {0, 0}, {50, 50});
         front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         // Cuts Inner off from the group on Front, so its own default of blocking applies again.
         // Front stays transparent.
         inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     },
     {0, 0},
     "Inner"},
    {"DisabledGroupHasNoEffect",
     [](Node*, Node*, Node* front) {
         auto* group = front->AddComponent<CanvasGroup>();
         group->blocksRaycasts = false;
         // With the component disabled its false flag must not count, so Front blocks as if it had
         // no group.
         group->SetEnabled(false);
     },
     {0, 0},
     "Front"},
    // Not interactable still blocks: the pointer must not reach what lies behind.
    {"NonInteractableGroupStillBlocks",
     [](Node*, Node*, Node* front) { front->AddComponent<CanvasGroup>()->interactable = false; },
     {0, 0},
     "Front"},
    {"MaskClipsChildOutsideIt",
     [](Node*, Node*, Node* front) {
         front->AddComponent<engine::RectMask2D>();
         // Spans x 30 to 130 while the mask on Front ends at 50, so x = 110 is inside the child
         // but clipped away.
         EventSystemTest::Box(front, "Spill", {80, 0}, {100, 20});
     },
     {110, 0},
     "(none)"},
    {"MaskKeepsChildInsideIt",
     [](Node*, Node*, Node* front) {
         front->AddComponent<engine::RectMask2D>();
         // The same child as in the case above; x = 40 falls in the strip from 30 to 50 that both
         // the child and the mask cover.
         EventSystemTest::Box(front, "Spill", {80, 0}, {100, 20});
     },
     {40, 0},
     "Spill"},
    {"MaskClipsGrandchildrenToo",
     [](Node* canvas, Node*, Node*) {
         Node* view = EventSystemTest::Box(canvas, "View", {0, 200}, {100, 100}, false);
         view->AddComponent<engine::RectMask2D>();
         Node* content = EventSystemTest::Box(view, "Content", {0, 0}, {100, 100}, false);
         // View covers y 150 to 250 and Cell y 250 to 310, so y = 290 is in Cell but outside the
         // mask. Content in between has no mask, which shows that clipping comes from further up
         // than the direct parent.
         EventSystemTest::Box(content, "Cell", {0, 80}, {100, 60});
     },
     {0, 290},
     "(none)"},
    {"DisabledMaskDoesNotClip",
     [](Node*, Node*, Node* front) {
         front->AddComponent<engine::RectMask2D>()->SetEnabled(false);
         EventSystemTest::Box(front, "Spill", {80, 0}, {100, 20});
     },
     {110, 0},
     "Spill"},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// name new rows accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, RaycastTargets, ::testing::ValuesIn(kRaycastCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box 200 wide and 40 tall whose transform varies; the points are in canvas units.
struct TransformCase {
    const char* name;
    float rotation;
    Vec2 scale;
    Vec2 pivot;
    Vec2 parentScale;
    float parentRotation;
    Vec2 at;
    bool hit;
};

void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformedTargets : public EventSystemTest, public ::testing::WithParamInterface<TransformCase> {};

// The box hangs from an imageless parent at (100, 50), so with no changes it covers x 0 to 200 and
// y 30 to 70. Only the box can be hit, which is why a miss reads "(none)".
TEST_P(TransformedTargets, HitTestFollowsTheWorldTransform) {
    const TransformCase& c = GetParam();
    Node* parent = Box(canvas, "Parent", {100, 50}, {10, 10}, false);
    parent->SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    parent->SetLocalRotation(c.parentRotation);
    Node* box = Box(parent, "Box", {0, 0}, {200, 40});
    box->SetLocalRotation(c.rotation);
    box->SetLocalScale({c.scale.x, c.scale.y, 1});
    // The pivot point stays at the parent's origin and the rectangle shifts around it: pivot (0,
    // 0) moves the area to x 100 to 300 and y 50 to 90.
    box->SetPivot(c.pivot);
    EXPECT_EQ(HitName(c.at), c.hit ? "Box" : "(none)");
}

// Points lie close to an edge that the transform moves. Rotated by 90 degrees the box covers x 80
// to 120 and y -50 to 150, so (100, 145) hits and (150, 50) misses. At 45 degrees (160, 110) is
// about 85 units along the long axis, within its half length of 100. Mirrored about a left-edge
// pivot, it reaches from x = 100 back to -100.
const TransformCase kTransformCases[] = {
    {"PlainInside", 0, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {195, 65}, true},
    {"PlainOutside", 0, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {100, 75}, false},
    {"Rotated90StandsUp", 90, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {100, 145}, true},
    {"Rotated90IsNarrow", 90, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {150, 50}, false},
    {"Rotated45OnDiagonal", 45, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {160, 110}, true},
    {"Rotated45MissesCorner", 45, {1, 1}, {0.5f, 0.5f}, {1, 1}, 0, {195, 65}, false},
    {"ScaledUpReachesFurther", 0, {2, 1}, {0.5f, 0.5f}, {1, 1}, 0, {290, 50}, true},
    {"ScaledDownShrinks", 0, {0.5f, 1}, {0.5f, 0.5f}, {1, 1}, 0, {160, 50}, false},
    {"MirroredStillHits", 0, {-1, 1}, {0, 0.5f}, {1, 1}, 0, {-50, 50}, true},
    {"PivotMovesTheRect", 0, {1, 1}, {0, 0}, {1, 1}, 0, {290, 85}, true},
    {"PivotLeavesOldArea", 0, {1, 1}, {0, 0}, {1, 1}, 0, {50, 45}, false},
    {"ParentScaleApplies", 0, {1, 1}, {0.5f, 0.5f}, {3, 3}, 0, {100, 105}, true},
    {"ParentRotationApplies", 0, {1, 1}, {0.5f, 0.5f}, {1, 1}, 90, {100, 140}, true},
    {"ParentRotationMovesAway", 0, {1, 1}, {0.5f, 0.5f}, {1, 1}, 90, {180, 50}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransformedTargets, ::testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A graphic that is round inside its rectangle.
class RoundImage : public engine::ComponentOf<RoundImage, engine::Image> {
public:
    // Receives the point in the node's own space, so rotation and scale are already undone. The
    // radius comes from the width alone, which gives a circle that fits a square node.
    bool HitTestLocal(Vec2 local) const override {
        engine::Rect r = GetNode()->LocalRect();
        Vec2 d = local - r.Center();
        return d.Length() <= r.width / 2;
    }
};

TEST_F(EventSystemTest, GraphicsDecideTheirOwnShape) {
    Box(canvas, "Back", {0, 0}, {100, 100});
    Node* ball = Box(canvas, "Ball", {0, 0}, {100, 100}, false);
    ball->AddComponent<RoundImage>();
    ball->SetLocalRotation(30);
    // The radius is 50: (0, 45) is 45 from the centre and hits, while (45, 45) is about 64 away
    // and falls through to Back. Turning the ball does not change these distances.
    EXPECT_EQ(HitName({0, 45}), "Ball");
    EXPECT_EQ(HitName({45, 45}), "Back") << "the corner of the ball's rectangle is not the ball";
}

TEST_F(EventSystemTest, RaycastAllListsTargetsTopmostFirst) {
    Node* back = Box(canvas, "Back", {0, 0}, {100, 100});
    Box(back, "BackChild", {0, 0}, {50, 50});
    Node* front = Box(canvas, "Front", {0, 0}, {100, 100});
    // Lies on top at the tested point but is no target, so it must be absent from the list rather
    // than end the search.
    Box(front, "FrontChild", {0, 0}, {50, 50})->GetComponent<engine::Image>()->raycastTarget = false;
    Box(canvas, "Elsewhere", {300, 0}, {50, 50});

    std::vector<engine::Graphic*> hits;
    Events().RaycastAll({0, 0}, hits);
    std::vector<std::string> names;
    for (auto* g : hits) names.push_back(g->GetNode()->Name());
    // Reverse draw order: the later sibling comes first, then the earlier sibling's child ahead of
    // its parent. Elsewhere starts at x = 275 and is not under the point.
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "BackChild", "Back"}));
    EXPECT_EQ(Events().Raycast({0, 0}), hits.front());
}

TEST_F(EventSystemTest, SceneRootsStackInTheirOrder) {
    // Added under the runtime's root, beside the canvas rather than inside it, so the order of the
    // roots decides between the two equal boxes.
    Node* overlay = engine::Runtime::Instance().Root()->AddChild("Overlay");
    Box(canvas, "Screen", {0, 0}, {100, 100});
    Box(overlay, "Dialog", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "Dialog");
    // Switching off the whole root uncovers Screen, which shows it was under the pointer all
    // along.
    overlay->SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "Screen");
}

}  // namespace
