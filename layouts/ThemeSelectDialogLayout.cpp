#include "layouts/ThemeSelectDialogLayout.h"

#include "economy/ThemeSelectDialog.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

constexpr engine::Vec2 kPanelSize{640, 1040};
constexpr engine::Vec2 kPageSize{580, 860};
constexpr engine::Vec2 kPagePos{0, -30};
constexpr float kPagePadding = 20;
constexpr engine::Vec2 kCellSize{250, 350};
// The preview window of a cell and the background inside it, at the backgrounds' 9:16.
constexpr engine::Vec2 kMaskSize{206, 252};
constexpr engine::Vec2 kPreviewSize{206, 366};

// One theme: its frame (the button), the selection frame, the preview, the name on its plate
// and the lock text. A locked cell shows its preview dimmed, the padlock and the lock text.
engine::Node* BuildCell(engine::Node* content) {
    engine::Node* cell = content->AddChild("Cell");
    cell->SetAnchors({0.5f, 1}, {0.5f, 1});
    cell->SetPivot({0.5f, 1});
    cell->SetSize(kCellSize);

    // The cell hangs from its top edge; the frame fills it.
    engine::Image* frame = LayoutKit::Picture(cell, "Img", "theme_frame", kCellSize, {0, -kCellSize.y / 2});
    engine::Node* img = frame->GetNode();
    auto* button = img->AddComponent<MButton>();
    button->bPlaySound = false;  // choosing plays its own click
    button->m_Transition = MButton::Transition::Press1;

    // The selection frame lies under the preview, so only its glowing edge shows.
    auto* select = LayoutKit::Picture(img, "ImageSelect", "theme_frame_selected", kCellSize);
    select->raycastTarget = false;
    select->GetNode()->SetActive(false);

    engine::Node* mask = LayoutKit::Box(img, "Mask", kMaskSize, {0, 28});
    mask->AddComponent<engine::RectMask2D>();
    auto* preview = LayoutKit::Panel(mask, "Image", kPreviewSize, P::kWhite);
    preview->raycastTarget = false;

    auto* plate = LayoutKit::Picture(img, "NameBg", "counter_pill", {214, 56}, {0, -136});
    plate->raycastTarget = false;
    auto* name = LayoutKit::Label(img, "TextName", "", 30, P::kInk, {200, 50}, {0, -136});
    name->SetBold(true);

    // A locked theme's padlock and level over its dimmed preview.
    LayoutKit::Picture(img, "Lock", "icon_lock", {84, 84}, {0, 60})->raycastTarget = false;
    auto* lock = LayoutKit::Label(img, "Text", "", 30, P::kWhite, {220, 110}, {0, -50});
    lock->SetBold(true);
    lock->GetNode()->SetActive(false);

    cell->SetActive(false);
    return cell;
}

std::shared_ptr<engine::Node> Build() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("ThemeSelectDialog", panel, kPanelSize);
    auto* dialog = root->AddComponent<ThemeSelectDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "THEMES", 360);

    // The list: a scroll view whose content grows with every row of cells.
    engine::Image* page = LayoutKit::Picture(panel, "Page", "panel_inner", kPageSize, kPagePos);
    engine::ScrollRect* scroll = LayoutKit::VerticalScroll(page->GetNode(), kPagePadding);
    engine::Node* content = scroll->content.Get();
    dialog->scroll = scroll;
    dialog->tfCell = BuildCell(content);
    dialog->nColumns = 2;
    dialog->vSpacing = {24, 20};

    engine::Handle<ThemeSelectDialog> self(dialog);
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {285, 480});
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    return root;
}

}  // namespace

void ThemeSelectDialogLayout::Register() {
    engine::Templates::Register(ThemeSelectDialog::kTemplate, Build);
}
