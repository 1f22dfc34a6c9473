/*
 * Breaks a list of items into rows, places each row around x = 0 and stacks the rows towards
 * negative y. Adding an item parents it and starts a routine that waits a frame before the layout
 * pass; bRefresh keeps further additions from starting a second one meanwhile. The pass skips
 * items whose nodes are gone and ends by fitting the node's height to the rows.
 */
#include "widgets/GridLayoutCenter.h"

#include <algorithm>

void GridLayoutCenter::Awake() {
    engine::Node* content = GetNode()->Find("Content");
    tfContent = content ? content : GetNode();
}

void GridLayoutCenter::RemapRefs(const engine::RefMap& map) {
    map.Remap(tfContent);
    for (auto& item : items) map.Remap(item);
}

void GridLayoutCenter::Clear() {
    for (auto& item : items)
        if (engine::Node* n = item.Get()) engine::Node::Destroy(n);
    items.clear();
}

void GridLayoutCenter::AddItem(engine::Node* item) {
    if (!item) return;
    items.emplace_back(item);
    item->SetParent(tfContent ? tfContent.Get() : GetNode(), false);
    if (!bRefresh) {
        bRefresh = true;
        StartRoutine(LayoutNextFrame());
    }
}

engine::Routine GridLayoutCenter::LayoutNextFrame() {
    co_await engine::NextFrame{};
    bRefresh = false;
    Layout();
}

// `running` already holds a gap after each item, so an item that exactly reaches the width wraps.
// At width 300 and gap 10, items of 90 go two to a row: 200 + 90 + 10 is not below 300. An item
// wider than the node still gets placed, since an empty row is never ended.
bool GridLayoutCenter::StartsNewRow(float running, float width, bool rowHasItems) const {
    return rowHasItems && running + width + spacing.x >= GetNode()->Size().x;
}

int GridLayoutCenter::RowCount(const std::vector<float>& widths) const {
    int rows = 0;
    float running = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        if (i == 0 || StartsNewRow(running, widths[i], running > 0)) {
            ++rows;
            running = 0;
        }
        running += widths[i] + spacing.x;
    }
    return rows;
}

void GridLayoutCenter::Layout() {
    float y = 0;
    float rowWidth = 0;
    float rowHeight = 0;  // the largest h + spacing.y so far, over all rows
    size_t rowStart = 0;
    std::vector<engine::Node*> live;
    for (auto& item : items)
        if (engine::Node* n = item.Get()) live.push_back(n);

    auto placeRow = [&](size_t from, size_t to, float startX) {
        float x = startX;
        for (size_t i = from; i < to; ++i) {
            engine::Node* n = live[i];
            n->SetLocalPosition({x, y, n->LocalPosition().z});
            x += n->Size().x + spacing.x;
        }
    };
    for (size_t i = 0; i < live.size(); ++i) {
        engine::Vec2 size = live[i]->Size();
        if (StartsNewRow(rowWidth, size.x, i > rowStart)) {
            placeRow(rowStart, i, -rowWidth / 2);
            y -= rowHeight;
            rowStart = i;
            rowWidth = 0;
        }
        rowWidth += size.x + spacing.x;
        rowHeight = std::max(rowHeight, size.y + spacing.y);
    }
    if (rowStart < live.size()) {
        float lastRowHeight = 0;
        for (size_t i = rowStart; i < live.size(); ++i)
            lastRowHeight = std::max(lastRowHeight, live[i]->Size().y + spacing.y);
        // rowWidth counts a gap after the last item, and half of it is taken back here: two items
        // of 90 with gap 10 give 200 and start at -95.
        placeRow(rowStart, live.size(), -rowWidth / 2 + spacing.x / 2);
        y -= lastRowHeight;
    }
    // y has dropped by the height of each row, so -y is their total; with no live item the height
    // becomes 0.
    engine::Vec2 own = GetNode()->Size();
    GetNode()->SetSize({own.x, -y});
}
