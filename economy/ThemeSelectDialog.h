#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/DialogBase.h"

class MButton;

// The theme picker: one cell per theme, unlocked ones with their background as a preview and
// a tap to choose, locked ones with the level that unlocks them. Closing keeps the choice
// (PropMng) and tells the level screen ("ChooseTheme"), whose background follows at once.
// Opened by loading "Prefab/ThemeSelectDialog" under the main root; it sets itself up when it
// starts.
class ThemeSelectDialog : public engine::ComponentOf<ThemeSelectDialog, DialogBase> {
public:
    // The tint of a locked theme's preview.
    static constexpr engine::Color kLockedPreviewColor{0.42f, 0.42f, 0.48f, 1};
    static constexpr const char* kTemplate = "Prefab/ThemeSelectDialog";
    // Seconds between two preview loads, so opening the picker never loads every background
    // in one frame.
    static constexpr float kPreviewInterval = 0.2f;

    engine::Handle<engine::ScrollRect> scroll;
    // The cell template, an inactive child of the scroll content.
    engine::Handle<engine::Node> tfCell;
    // The theme index (from 0) chosen in the dialog.
    int nCurThemeID = 0;
    // The cells' "Img" children, by theme index.
    std::vector<engine::Handle<engine::Node>> items;
    // The grid the cells are laid out in, top-down from the content's top edge.
    int nColumns = 2;
    engine::Vec2 vSpacing{20, 20};

    void ClickChooseTheme(int index);
    void ClickClose(MButton* button);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Start() override;

private:
    void BuildList();
    void PlaceCell(engine::Node* cell, int index) const;
    void SetSelected(int index, bool selected);
};
