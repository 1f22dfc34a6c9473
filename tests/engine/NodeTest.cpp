/*
 * Checks the node tree without drawing anything: lookup by path, sibling order, parenting,
 * activity, anchored layout, copying, destruction and bounds. Most tests build a small tree below
 * the runtime's root, change one thing and compare the result with values worked out by hand. No
 * test here runs a frame, so the results must hold as soon as the call returns.
 */
#include <unistd.h>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "tests/support/engine/EngineTest.h"

using engine::Handle;
using engine::Node;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;

namespace {

class NodeTest : public EngineTest {};

// A component holding references inside and outside its own subtree.
class Linker : public engine::ComponentOf<Linker> {
public:
    Handle<Node> child;
    Handle<Node> outside;
    Handle<Linker> sibling;
    int value = 0;
    // Hands over every handle the component holds. After a copy, handles into the copied subtree
    // then point at the new nodes, while others keep their target. A handle left out here would go
    // on pointing into the original.
    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(child);
        map.Remap(outside);
        map.Remap(sibling);
    }
};

// Allows a small error, since rotating and scaling in floats does not give exact values.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, FindWalksNamePathsInSiblingOrder) {
    Node* root = Runtime::Instance().Root()->AddChild("Canvas");
    Node* panel = root->AddChild("Panel");
    Node* first = panel->AddChild("Button");
    // A second node of the same name: the path "Panel/Button" must lead to the first one.
    panel->AddChild("Button");
    Node* text = first->AddChild("Text");
    struct Case {
        const char* path;
        Node* expected;
    } cases[] = {
        {"Panel/Button/Text", text},
        {"Panel/Button", first},
        {"/Panel", panel},
        {"Panel/Missing", nullptr},
        {"Panel/Button/Text/Deeper", nullptr},
    };
    for (auto& c : cases) EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    // A node's Find starts below that node, so its own name is not in the path. FindNode starts
    // below the runtime's root and takes the same form that Path() returns.
    EXPECT_EQ(Runtime::Instance().FindNode("Canvas/Panel/Button/Text"), text);
    EXPECT_EQ(text->Path(), "Canvas/Panel/Button/Text");
    panel->SetActive(false);
    EXPECT_EQ(root->Find("Panel/Button/Text"), text) << "inactive nodes are still found by path";
}

TEST_F(NodeTest, SiblingIndexReordersChildren) {
    Node* root = Runtime::Instance().Root()->AddChild("Root");
    Node* a = root->AddChild("A");
    Node* b = root->AddChild("B");
    Node* c = root->AddChild("C");
    // The order goes from A B C to C A B here, to C B A after the next move, and back to C A B
    // with the clamped index.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    b->SetSiblingIndex(99);
    EXPECT_EQ(root->Child(2), b) << "an index past the end clamps to the last place";
}

TEST_F(NodeTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Node* root = Runtime::Instance().Root();
    Node* a = root->AddChild("A");
    a->SetLocalPosition({100, 50});
    a->SetLocalScale({2, 2, 1});
    a->SetLocalRotation(90);
    Node* b = root->AddChild("B");
    b->SetLocalPosition({10, 20});

    // Keeps the world placement: B lies at (-90, -30) from A, which turned by -90 degrees is (-30,
    // 90) and divided by the scale of 2 is (-15, 45).
    b->SetParent(a, true);
    ExpectNear(b->WorldPosition().XY(), {10, 20});
    ExpectNear(b->LocalPosition().XY(), {-15, 45});  // rotated by -90 and halved
    EXPECT_NEAR(b->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b->LocalRotation(), -90, 1e-3f);

    Node* c = root->AddChild("C");
    c->SetLocalPosition({10, 0});
    // Keeps the local values, so the node moves in the world: (10, 0) doubled and turned by 90
    // degrees is (0, 20), and adding A's (100, 50) gives (100, 70).
    c->SetParent(a, false);
    ExpectNear(c->LocalPosition().XY(), {10, 0});
    ExpectNear(c->WorldPosition().XY(), {100, 70});

    ExpectNear(a->TransformPoint({10, 0}), {100, 70});
    ExpectNear(a->InverseTransformPoint({100, 70}), {10, 0});
}

TEST_F(NodeTest, SetParentRefusesCycles) {
    Node* a = Runtime::Instance().Root()->AddChild("A");
    Node* b = a->AddChild("B");
    // B is a child of A, so this would close a loop. The call is refused with a log message and A
    // stays where it was.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), Runtime::Instance().Root());
    EXPECT_TRUE(LogContains("cannot be placed below itself"));
}

TEST_F(NodeTest, ActivityFollowsTheHierarchy) {
    Node* a = Runtime::Instance().Root()->AddChild("A");
    Node* b = a->AddChild("B");
    a->SetActive(false);
    // The child's own flag is untouched by its parent, which is why it comes back when the parent
    // does.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    auto detached = Node::Create("Loose");
    EXPECT_FALSE(detached->ActiveInHierarchy()) << "outside the scene nothing is active";
}

TEST_F(NodeTest, StretchAnchorsSizeFromTheParent) {
    Node* parent = Runtime::Instance().Root()->AddChild("Parent");
    parent->SetSize({400, 300});
    Node* fill = parent->AddChild("Fill");
    fill->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the delta is added to the parent's size: 400 - 20 by 300 - 20.
    fill->SetSizeDelta({-20, -20});
    EXPECT_EQ(fill->Size(), (Vec2{380, 280}));
    Node* centred = parent->AddChild("Centred");
    centred->SetLocalPosition({30, 40});
    // With the default anchors in the parent's centre, the anchored and the local position are the
    // same.
    EXPECT_EQ(centred->AnchoredPosition(), (Vec2{30, 40}));
    Node* corner = parent->AddChild("Corner");
    corner->SetAnchors({0, 1}, {0, 1});  // top-left
    // The parent's top-left corner is at (-200, 150) from its centre; adding (10, -10) gives
    // (-190, 140).
    corner->SetAnchoredPosition({10, -10});
    ExpectNear(corner->LocalPosition().XY(), {-190, 140});
}

TEST_F(NodeTest, InstantiateCopiesTheSubtreeAndRetargetsInnerReferences) {
    Node* scene = Runtime::Instance().Root()->AddChild("Scene");
    Node* outside = scene->AddChild("Outside");
    Node* cell = scene->AddChild("Cell");
    cell->SetLocalPosition({5, 6});
    // Set before the copy is made, because the copy has to take over the inactive state too.
    cell->SetActive(false);
    Node* label = cell->AddChild("Label");
    auto* link = cell->AddComponent<Linker>();
    auto* inner = label->AddComponent<Linker>();
    link->child = label;
    link->outside = outside;
    // Points to a component on a child node, so the copy must retarget component handles as well
    // as node handles.
    link->sibling = inner;
    link->value = 7;

    Node* copy = Node::Instantiate(*cell, scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), scene);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->LocalPosition(), (Vec3{5, 6, 0}));
    auto* copiedLink = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_NE(copiedLink, link);
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_EQ(copiedLink->child.Get(), copy->Find("Label"));
    EXPECT_EQ(copiedLink->sibling.Get(), copy->Find("Label")->GetComponent<Linker>());
    EXPECT_EQ(copiedLink->outside.Get(), outside) << "references outside the copy stay";
    EXPECT_EQ(link->child.Get(), label) << "the original is untouched";
}

TEST_F(NodeTest, DestroyingADetachedTreeIsImmediate) {
    auto tree = Node::Create("Tree");
    Node* child = tree->AddChild("Child");
    Handle<Node> handle(child);
    // The tree was never in the scene, so no frame end is awaited: the child is gone when the call
    // returns, and its parent lives on.
    Node::Destroy(child);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(tree->ChildCount(), 0u);
}

TEST_F(NodeTest, RelativeBoundsCoverActiveDescendants) {
    Node* root = Runtime::Instance().Root()->AddChild("Root");
    root->SetSize({100, 100});
    Node* child = root->AddChild("Child");
    child->SetSize({20, 20});
    child->SetLocalPosition({100, 0});
    // The root covers -50 to 50 and the child 90 to 110, so together they run from -50 to 110, a
    // width of 160. An inactive child drops out and leaves 100.
    engine::Rect bounds = root->RelativeBounds(root);
    EXPECT_FLOAT_EQ(bounds.x, -50);
    EXPECT_FLOAT_EQ(bounds.width, 160);
    child->SetActive(false);
    EXPECT_FLOAT_EQ(root->RelativeBounds(root).width, 100);
}

}  // namespace
