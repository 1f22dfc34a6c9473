/*
 * Builds the word dictionary's dialog and a separate node for its lookup component, and registers
 * both as templates. The dialog is a mask, a panel with a title plate, and a scrolling page. Its
 * component receives the page's content node, a text cell to fill it with, and a spinner to show
 * while a lookup runs.
 */
#include "layouts/DictionaryDialogLayout.h"

#include "engine/resources/Templates.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/LayoutKit.h"
#include "services/Wordnik.h"
#include "widgets/MButton.h"
#include "wordplay/DictionartDialog.h"

namespace {

using P = LayoutKit::Palette;

constexpr engine::Vec2 kPanelSize{640, 900};
constexpr engine::Vec2 kPagePos{0, -30};
// Centred at -30, the page runs from 335 down to -395 in a panel of half height 450. That leaves
// 37 units under the title plate, whose lower edge is at 372.
constexpr engine::Vec2 kPageSize{560, 730};
// Room between the page's edge and its lines.
constexpr float kPagePadding = 24;

std::shared_ptr<engine::Node> DictionartDialogLayout() {
    auto root = engine::Node::Create("DictionartDialog");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* dialog = root->AddComponent<DictionartDialog>();

    engine::Node* panel = LayoutKit::Picture(root.get(), "Root", "panel", kPanelSize)->GetNode();
    dialog->tfRoot = panel;
    engine::Node* title = LayoutKit::Picture(panel, "Title", "panel_title", {400, 96}, {0, 420})->GetNode();
    LayoutKit::Picture(title, "Icon", "icon_book", {56, 56}, {-150, 4});
    // Moved right to clear the book icon: the icon ends at -122 and the word's box runs from -100
    // to 160, inside the plate's half width of 200.
    dialog->textTitle = LayoutKit::Label(title, "Word", "", 40, P::kWhite, {260, 70}, {30, 4});
    dialog->textTitle->SetBold(true);
    dialog->textTitle->SetBestFit(true);

    // The page: a scroll view whose content grows with every line.
    engine::Image* page = LayoutKit::Picture(panel, "Page", "panel_inner", kPageSize, kPagePos);
    engine::ScrollRect* scroll = LayoutKit::VerticalScroll(page->GetNode(), kPagePadding);
    engine::Node* content = scroll->content.Get();
    dialog->tfContent = content;

    engine::Node* cell = content->AddChild("Cell");
    // Anchored across the content's top edge, so the cell takes the content's width, its width
    // delta being 0. With the pivot at the top, a taller cell extends downwards and its first line
    // stays in place.
    cell->SetAnchors({0, 1}, {1, 1});
    cell->SetPivot({0.5f, 1});
    cell->SetSizeDelta({0, 44});
    cell->SetAnchoredPosition({0, 0});
    auto* text = cell->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetAlignment(engine::TextAnchor::UpperLeft);
    text->SetWrap(true);
    text->color = P::kInk;
    dialog->cell = cell;

    // Shares the page's centre and is added after it, so it is drawn over the page. It starts
    // hidden.
    engine::Image* spinner = LayoutKit::Picture(panel, "Loading", "spinner", {110, 110}, kPagePos);
    spinner->color = P::kAccent;
    dialog->loadingNetResult = spinner->GetNode();
    dialog->loadingNetResult->SetActive(false);

    engine::Handle<DictionartDialog> self(dialog);
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {275, 410});
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    // Nothing to answer here: Enter closes.
    dialog->tfKeyDefault = close->GetNode();
    return root;
}

std::shared_ptr<engine::Node> WordnikLayout() {
    // A bare node with no picture or size: it exists only to carry the component.
    auto root = engine::Node::Create("Wordnik");
    root->AddComponent<Wordnik>();
    return root;
}

}  // namespace

void DictionaryDialogLayout::Register() {
    engine::Templates::Register("Prefab/DictionartDialog", DictionartDialogLayout);
    engine::Templates::Register("Prefab/Wordnik", WordnikLayout);
}
