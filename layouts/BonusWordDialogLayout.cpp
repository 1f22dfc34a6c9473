/*
 * Builds the bonus-word dialog as a node tree: a dimmed root that carries the BonusWordDialog
 * component, and a panel with the title, progress bar, gift, scrolling word list and a band of
 * buttons. Build stores the pieces the dialog works with in its fields, among them an inactive row
 * for the list. Because the panel's height can change, its children are tied to its top or bottom
 * edge or stretched between the two, never placed from its centre. Clicks reach the dialog through
 * a handle.
 */
#include "layouts/BonusWordDialogLayout.h"

#include "engine/resources/Templates.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"
#include "wordplay/BonusWordDialog.h"

namespace {

using P = LayoutKit::Palette;

// The panel with the claim buttons; without them the dialog shrinks to
// BonusWordDialog::kProgressOnlyHeight and everything keeps its distance to its edge.
constexpr engine::Vec2 kPanelSize{640, 1000};
// The word list fills the panel between the progress block and the button band.
constexpr float kListTop = 250;
// The claim buttons are 100 high and centred 75 above the bottom edge, so they reach up to 125;
// 140 leaves 15 units between them and the list.
constexpr float kListBottom = 140;
constexpr float kListSide = 40;
constexpr float kListPadding = 16;
constexpr float kCellHeight = 100;
constexpr engine::Color kMutedInk{0.45f, 0.36f, 0.30f, 1};

// Anchored to the parent's top (y < 0 is below it) or bottom edge, centred in x.
engine::Node* PinTop(engine::Node* node, engine::Vec2 pos) {
    // Both anchors are the same point, so the node keeps its size and only its place follows the
    // edge: a node at y = -30 stays 30 below the top at whatever height the panel has.
    node->SetAnchors({0.5f, 1}, {0.5f, 1});
    node->SetAnchoredPosition(pos);
    return node;
}
engine::Node* PinBottom(engine::Node* node, engine::Vec2 pos) {
    node->SetAnchors({0.5f, 0}, {0.5f, 0});
    node->SetAnchoredPosition(pos);
    return node;
}

// A claim button: an icon on the left, the amount beside it.
MButton* ClaimButton(engine::Node* panel, const char* name, const char* face, const char* icon,
                     const char* iconName, float x) {
    MButton* button = LayoutKit::Button(panel, name, "", {250, 100}, face, {x, 0});
    // Replaces the centred position given to Button above. The amount's label starts empty and the
    // icon takes no pointer hits, so a tap on it counts for the button.
    PinBottom(button->GetNode(), {x, 75});
    LayoutKit::Picture(button->GetNode(), iconName, icon, {56, 56}, {-68, 3})->raycastTarget = false;
    engine::Text* amount = LayoutKit::Label(button->GetNode(), "Text", "", 38, P::kWhite, {150, 60}, {28, 0});
    amount->SetBold(true);
    return button;
}

// One found word: the word, and under it a line of its dictionary entry; the cell is the button.
engine::Node* WordCell(engine::Node* content) {
    engine::Image* face = LayoutKit::Picture(content, "Cell", "word_row", {0, kCellHeight});
    engine::Node* cell = face->GetNode();
    // The anchors span the full width of the content, so the 0 in the size below means "as wide as
    // the parent", and the top pivot makes y = 0 the upper edge of the row.
    cell->SetAnchors({0, 1}, {1, 1});
    cell->SetPivot({0.5f, 1});
    cell->SetSizeDelta({0, kCellHeight});
    cell->SetAnchoredPosition({0, 0});
    auto* button = cell->AddComponent<MButton>();
    button->m_Transition = MButton::Transition::Press3;

    // The pivot is at the left middle: x = 22 is the left margin whatever the text's width, and y
    // is measured from the cell's middle. The word covers 7 to 45 and the entry -45 to 9, both
    // inside the cell's -50 to 50.
    auto leftColumn = [cell](const char* name, engine::Vec2 size, float y, int fontSize,
                             engine::Color color) {
        engine::Text* text = LayoutKit::Label(cell, name, "", fontSize, color, size);
        engine::Node* n = text->GetNode();
        n->SetAnchors({0, 0.5f}, {0, 0.5f});
        n->SetPivot({0, 0.5f});
        n->SetAnchoredPosition({22, y});
        text->SetAlignment(engine::TextAnchor::UpperLeft);
        return text;
    };
    leftColumn("Text", {480, 38}, 26, 32, P::kInk)->SetBold(true);
    leftColumn("Entry", {480, 54}, -18, 20, kMutedInk)->SetWrap(true);
    // This row is only the pattern for the list; left active, it would show as an empty word at
    // the top.
    cell->SetActive(false);
    return cell;
}

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("BonusWordDialog");
    // The root stretches over its whole parent, so its translucent black image darkens everything
    // behind the panel.
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    auto* dialog = root->AddComponent<BonusWordDialog>();

    engine::Node* panel = LayoutKit::Picture(root.get(), "Root", "panel", kPanelSize)->GetNode();
    dialog->tfRoot = panel;

    // The ribbon's folded ends take 90 units each side: the title stays between them.
    engine::Node* title = LayoutKit::Picture(panel, "Title", "panel_title", {480, 100})->GetNode();
    PinTop(title, {0, -30});
    // The ribbon is 480 wide and its ends take 2 x 90, which leaves the 300 given to the label.
    auto* heading = LayoutKit::Label(title, "Text", "BONUS WORDS", 38, P::kWhite, {300, 60}, {0, 4});
    heading->SetBold(true);
    heading->SetBestFit(true);

    // Progress towards the reward, and the reward itself.
    engine::Node* bar = LayoutKit::Picture(panel, "ImageBar", "bar_bg", {400, 44})->GetNode();
    PinTop(bar, {-60, -140});
    engine::Image* slider = LayoutKit::Picture(bar, "Slider", "bar_fill", {400, 44});
    // A filled image is cropped and not resized: 0 shows nothing and 1 the full 400 units. The
    // label inside it therefore stays centred on the bar at every amount.
    slider->type = engine::Image::Type::Filled;
    slider->fillMethod = engine::Image::FillMethod::Horizontal;
    slider->fillAmount = 0;
    slider->raycastTarget = false;
    engine::Text* progress = LayoutKit::Label(slider->GetNode(), "Text", "", 28, P::kInk, {400, 44});
    progress->SetBold(true);
    dialog->imgSlider = slider;

    engine::Node* gift = LayoutKit::Picture(panel, "ImageGiftPack", "gift_pack", {120, 120})->GetNode();
    PinTop(gift, {220, -140});
    engine::Node* gold = LayoutKit::Picture(gift, "ImageGold", "gold", {44, 44}, {-26, -58})->GetNode();
    LayoutKit::Label(gold, "Text", "", 30, P::kAccent, {80, 40}, {56, 0})->SetBold(true);

    engine::Text* caption =
        LayoutKit::Label(panel, "TextFound", "Found in this level", 28, P::kInk, {560, 40});
    PinTop(caption->GetNode(), {0, -222});

    // The found words: a scroll view whose content grows with every cell.
    engine::Image* page = LayoutKit::Picture(panel, "Page", "panel_inner", {0, 0});
    engine::Node* pageNode = page->GetNode();
    pageNode->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is a difference from the panel: 640 - 80 = 560 wide and 1000
    // - 390 = 610 high. A lower panel takes the loss from the list alone.
    pageNode->SetSizeDelta({-2 * kListSide, -(kListTop + kListBottom)});
    // Moves the list off centre because its two margins differ: (140 - 250) / 2 = -55. At full
    // height it then runs from y = 250 to -360, which is 250 below the panel's top and 140 above
    // its bottom.
    pageNode->SetAnchoredPosition({0, (kListBottom - kListTop) / 2});
    engine::ScrollRect* scroll = LayoutKit::VerticalScroll(pageNode, kListPadding);
    engine::Node* content = scroll->content.Get();
    // A child of the page and not of the content, so it neither scrolls nor takes a place among
    // the rows.
    engine::Text* empty =
        LayoutKit::Label(pageNode, "TextEmpty", "No bonus word found here yet", 28, kMutedInk, {480, 60});
    empty->GetNode()->SetActive(false);
    dialog->layoutGroup = content;
    dialog->tfCell = WordCell(content);

    // The listeners keep this handle instead of the raw pointer and test it first, so a click that
    // comes after the dialog is gone does nothing.
    engine::Handle<BonusWordDialog> self(dialog);
    MButton* claim = ClaimButton(panel, "ButtonClaim", "btn_green", "gold", "Image", -135);
    MButton* adv = ClaimButton(panel, "ButtonADV", "btn_blue", "icon_video", "Icon", 135);
    // Takes the same band as the two claim buttons, 75 above the bottom, and would lie over them
    // if shown together with them; it starts hidden.
    engine::Text* tip = LayoutKit::Label(panel, "TextTip", "", 28, P::kInk, {560, 60});
    PinBottom(tip->GetNode(), {0, 75});
    tip->GetNode()->SetActive(false);
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close");
    PinTop(close->GetNode(), {280, -40});

    claim->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClaim(b);
    });
    adv->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickAdv(b);
    });
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    return root;
}

}  // namespace

// Hands over the function and builds no nodes here. The name is the key under which the template
// is asked for.
void BonusWordDialogLayout::Register() {
    engine::Templates::Register("Prefab/BonusWordDialog", Build);
}
