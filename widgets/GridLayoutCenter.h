#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

// Lays child items out in centred rows from the top down (the word slots of the word panel).
// Items added in the same frame are laid out once, on the next frame.
class GridLayoutCenter : public engine::ComponentOf<GridLayoutCenter> {
public:
    engine::Vec2 spacing{10, 10};
    std::vector<engine::Handle<engine::Node>> items;
    bool bRefresh = false;
    engine::Handle<engine::Node> tfContent;

    // Destroys every item.
    void Clear();
    // Appends `item` under the content node and schedules a layout pass.
    void AddItem(engine::Node* item);
    // Lays the items out now.
    void Layout();
    // How many rows items of these widths take, by the same rule as Layout.
    int RowCount(const std::vector<float>& widths) const;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;

private:
    engine::Routine LayoutNextFrame();
    // An item of `width` ends the row that has run to `running` (items and their gaps) so far.
    bool StartsNewRow(float running, float width, bool rowHasItems) const;
};
