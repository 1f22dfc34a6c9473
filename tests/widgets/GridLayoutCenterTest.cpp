/*
 * Checks that a grid wraps its items into centred rows and sets its own height to match. AddItem
 * only requests a layout; the positions change in a pass on the next frame, so each test advances
 * a frame before reading them.
 */
#include "engine/core/Runtime.h"
#include "tests/support/GameTest.h"
#include "widgets/GridLayoutCenter.h"

namespace {

class GridLayoutCenterTest : public GameTest {
protected:
    GridLayoutCenter* MakeGrid(float width) {
        engine::Node* node = engine::Runtime::Instance().Root()->AddChild("Grid");
        node->SetSize({width, 0});
        // Items end up under this child, so it is created before the grid component is added.
        node->AddChild("Content");
        auto* grid = node->AddComponent<GridLayoutCenter>();
        grid->spacing = {10, 10};
        return grid;
    }
    engine::Node* Item(float w, float h) {
        auto item = engine::Node::Create("Item");
        item->SetSize({w, h});
        // AddItem receives a raw pointer, so the fixture keeps the shared ownership that holds the
        // node alive.
        loose.push_back(item);
        return item.get();
    }
    std::vector<std::shared_ptr<engine::Node>> loose;
};

TEST_F(GridLayoutCenterTest, SevenItemsMakeRowsOfThreeThreeAndOneCentred) {
    GridLayoutCenter* grid = MakeGrid(350);
    for (int i = 0; i < 7; ++i) grid->AddItem(Item(100, 50));
    AdvanceFrames(1);
    struct Expected {
        float x, y;
    } expected[] = {{-165, 0}, {-55, 0}, {55, 0}, {-165, -60}, {-55, -60}, {55, -60}, {-50, -120}};
    for (int i = 0; i < 7; ++i) {
        engine::Vec3 p = grid->items[i]->LocalPosition();
        EXPECT_FLOAT_EQ(p.x, expected[i].x) << "item " << i;
        EXPECT_FLOAT_EQ(p.y, expected[i].y) << "item " << i;
    }
    // Each of the three rows counts 50 plus a spacing of 10, the last one included.
    EXPECT_FLOAT_EQ(grid->GetNode()->Size().y, 180);
    EXPECT_EQ(grid->items[0]->Parent(), grid->GetNode()->Find("Content"));
}

TEST_F(GridLayoutCenterTest, ItemsAddedInOneFrameAreLaidOutOnceOnTheNextFrame) {
    GridLayoutCenter* grid = MakeGrid(350);
    for (int i = 0; i < 5; ++i) grid->AddItem(Item(100, 50));
    EXPECT_TRUE(grid->bRefresh);
    EXPECT_EQ(engine::Runtime::Instance().RoutineCount(), 1u) << "one pass for the five items";
    EXPECT_FLOAT_EQ(grid->items[1]->LocalPosition().x, 0) << "nothing moves before the pass";
    AdvanceFrames(1);
    EXPECT_FALSE(grid->bRefresh);
    EXPECT_FLOAT_EQ(grid->items[1]->LocalPosition().x, -55);
}

TEST_F(GridLayoutCenterTest, RowHeightIsTheTallestItemSoFarAndClearDestroysItems) {
    GridLayoutCenter* grid = MakeGrid(250);
    grid->AddItem(Item(100, 90));
    grid->AddItem(Item(100, 20));
    grid->AddItem(Item(100, 20));
    AdvanceFrames(1);
    // The second row starts below the taller item of the first: 90 + 10.
    EXPECT_FLOAT_EQ(grid->items[2]->LocalPosition().y, -100);
    // 100 for the first row and 20 + 10 for the second, so the height of 90 is not carried over.
    EXPECT_FLOAT_EQ(grid->GetNode()->Size().y, 130);
    engine::Handle<engine::Node> first = grid->items[0];
    grid->Clear();
    AdvanceFrames(1);
    EXPECT_TRUE(grid->items.empty());
    // `loose` still owns the node, so the handle reports that it was destroyed and not merely that
    // its memory is gone.
    EXPECT_FALSE(first.IsAlive());
}

}  // namespace
