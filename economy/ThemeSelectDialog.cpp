/*
 * Builds the theme picker's grid when the dialog starts, tracks the tapped theme and applies it on
 * closing. Each cell is a copy of one template, dressed as unlocked or locked, and its position in
 * the list is the theme's index. A tap only moves the selection mark; the saved theme changes when
 * the dialog closes, and the level is told only if the choice differs. The dialog's node lives on
 * until its closing animation ends.
 */
#include "economy/ThemeSelectDialog.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/LoadMgr.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
#include "services/SDKADV.h"
#include "startup/Global.h"
#include "widgets/MButton.h"

namespace {

// A missing parent or child is passed over, so a cell without one of these parts still works.
void SetChildActive(engine::Node* parent, std::string_view path, bool active) {
    if (engine::Node* child = parent ? parent->Find(path) : nullptr) child->SetActive(active);
}

engine::Text* ChildText(engine::Node* parent, std::string_view path) {
    engine::Node* child = parent ? parent->Find(path) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void ThemeSelectDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(scroll);
    map.Remap(tfCell);
    for (auto& item : items) map.Remap(item);
}

void ThemeSelectDialog::Start() {
    ShowMask();
    // Set before the list is built, since BuildList marks the cell with this index as selected.
    nCurThemeID = Global::pProp().themeID;
    BuildList();
    if (engine::Node* root = tfRoot.Get()) {
        root->SetLocalScale({SceneMgr::scale().min, SceneMgr::scale().min, 1});
        TweenMgr::DialogIn(root, vecOrign);
    }
}

void ThemeSelectDialog::BuildList() {
    engine::Node* cellTemplate = tfCell.Get();
    engine::ScrollRect* view = scroll.Get();
    engine::Node* content = view ? view->content.Get() : nullptr;
    if (!cellTemplate || !content) return;

    items.clear();
    // The tap listeners hold this handle instead of a bare pointer and check it before each use.
    engine::Handle<ThemeSelectDialog> self(this);
    engine::Sequence previews;
    const int count = static_cast<int>(Global::ltThemes().size());
    for (int i = 0; i < count; ++i) {
        const ThemeData& theme = Global::ltThemes()[static_cast<size_t>(i)];
        engine::Node* cell = engine::Node::Instantiate(*cellTemplate, content, false);
        cell->SetActive(true);
        PlaceCell(cell, i);
        engine::Node* img = cell->Find("Img");
        // Added even when the cell has no "Img", so that later entries keep matching their theme
        // index.
        items.emplace_back(img);
        if (!img) continue;
        img->SetActive(true);
        if (engine::Text* name = ChildText(img, "TextName")) name->SetText(theme.name);

        // Unlocking and background names count from 1, the list from 0: index 0 is
        // "Background/Theme1".
        const int number = i + 1;
        if (Global::pProp().IsUnlockTheme(number)) {
            engine::Node* previewNode = img->Find("Mask/Image");
            engine::Handle<engine::Image> preview(previewNode ? previewNode->GetComponent<engine::Image>()
                                                              : nullptr);
            // The first unlocked theme starts the sequence without a wait, and each later one adds
            // an interval: three unlocked themes load at about 0, 0.2 and 0.4 seconds.
            if (!previews.IsActive()) {
                previews = engine::Tweens::NewSequence();
                previews.SetTarget(GetNode());
            } else {
                previews.AppendInterval(kPreviewInterval);
            }
            previews.AppendCallback([preview, number] {
                if (engine::Image* image = preview.Get())
                    image->SetSprite(LoadMgr::LoadSprite("Background/Theme" + std::to_string(number)));
            });
            // Only unlocked cells are given this listener, which is what keeps a tap on a locked
            // theme from choosing it.
            if (auto* button = img->GetComponent<MButton>())
                button->onClick.AddListener([self, i](MButton*) {
                    if (ThemeSelectDialog* dialog = self.Get()) dialog->ClickChooseTheme(i);
                });
            SetChildActive(img, "ImageSelect", i == nCurThemeID);
            SetChildActive(img, "Lock", false);
        } else {
            if (engine::Text* lock = ChildText(img, "Text")) {
                lock->SetText("Complete\nLevel " + std::to_string(theme.complete));
                lock->GetNode()->SetActive(true);
            }
            SetChildActive(img, "TextName", false);
            SetChildActive(img, "NameBg", false);
            SetChildActive(img, "ImageSelect", false);
            // What the theme looks like, dimmed under its padlock, so it is worth the levels.
            if (engine::Node* previewNode = img->Find("Mask/Image"))
                if (auto* preview = previewNode->GetComponent<engine::Image>()) {
                    preview->SetSprite(LoadMgr::LoadSprite("Background/Theme" + std::to_string(number)));
                    preview->color = kLockedPreviewColor;
                }
        }
    }

    // The content grows to hold every row, so the view scrolls over all of them.
    const int columns = nColumns > 0 ? nColumns : 1;
    // Rounds up so that a part-filled row counts: five themes in two columns make (5 + 1) / 2 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    const engine::Vec2 cellSize = cellTemplate->Size();
    // Each row takes its cell height plus one spacing: three rows of 300 with a spacing of 20 need
    // 960.
    const float height = static_cast<float>(rows) * (cellSize.y + vSpacing.y);
    content->SetSize({content->Size().x, height});
}

// Works from the index alone. In two columns of cells 300 wide with a spacing of 20, index 3 is
// column 1 of row 1, and the columns sit at x = -160 and 160.
void ThemeSelectDialog::PlaceCell(engine::Node* cell, int index) const {
    const int columns = nColumns > 0 ? nColumns : 1;
    const engine::Vec2 size = cell->Size();
    const int column = index % columns;
    const int row = index / columns;
    // Columns centred on the content's middle, rows down from its top edge.
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * (size.x + vSpacing.x);
    // Half a spacing lies above the first row, which leaves the other half below the last one
    // within the height BuildList sets.
    const float y = -vSpacing.y / 2 - static_cast<float>(row) * (size.y + vSpacing.y);
    // Anchors and pivot at the top middle make the position count from the content's top edge, so
    // the height set after the cells are placed does not shift them against it.
    cell->SetAnchors({0.5f, 1}, {0.5f, 1});
    cell->SetPivot({0.5f, 1});
    cell->SetAnchoredPosition({x, y});
}

void ThemeSelectDialog::SetSelected(int index, bool selected) {
    // An index outside the list, such as a saved theme with no cell, is ignored.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    SetChildActive(items[static_cast<size_t>(index)].Get(), "ImageSelect", selected);
}

void ThemeSelectDialog::ClickChooseTheme(int index) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound("button");
    // The old mark goes before the new one is set, so tapping the theme already chosen leaves it
    // marked.
    SetSelected(nCurThemeID, false);
    nCurThemeID = index;
    SetSelected(nCurThemeID, true);
}

void ThemeSelectDialog::ClickClose(MButton* button) {
    // One close per dialog, however fast the taps come.
    if (button) button->SetInteractable(false);
    HideMask();
    if (nCurThemeID != Global::pProp().themeID) {
        // Stored before the event goes out, so a listener that reads the theme index finds the new
        // one.
        Global::pProp().SetThemeIndex(nCurThemeID);
        DispatcherMgr::Emit("ChooseTheme");
    }
    if (SceneMgr::sCurSceneName() != "MapScene(Clone)") {
        // Opened from a level: the level's menu stopped every tween, so the level runs again.
        Global::ShowInterstitial();
        engine::Tweens::PlayAll();
        SDKADV::I().ShowBanner();
    }
    // The animation's end callback checks this handle, as the node may already be gone by then.
    engine::Handle<engine::Node> node(GetNode());
    engine::Node* root = tfRoot.Get();
    // With no root there is nothing to animate and no completion to wait for, so the dialog is
    // destroyed at once.
    if (!root) {
        engine::Node::Destroy(GetNode());
        return;
    }
    TweenMgr::DialogOut(root, vecOrign).OnComplete([node] {
        if (engine::Node* n = node.Get()) engine::Node::Destroy(n);
    });
}
