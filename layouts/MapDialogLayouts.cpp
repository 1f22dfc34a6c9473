/*
 * Builds the two map dialogs, the level dialog and the small map-loading one, and registers a
 * builder for each. Both take their root and panel from DialogFrame, add the dialog component to
 * the root, and then store in its fields the nodes and labels it works with.
 */
#include "layouts/MapDialogLayouts.h"

#include "engine/resources/Templates.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "map/JumpMapDialog.h"
#include "map/LvDialog.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

std::shared_ptr<engine::Node> Lv() {
    engine::Node* panel = nullptr;
    // The panel pointer is filled in by this call, so anything that hangs from the panel has to
    // come after it.
    auto root = DialogFrame::Build("LvDialog", panel, {600, 560});
    auto* dialog = root->AddComponent<LvDialog>();
    dialog->tfRoot = panel;

    // The level number stands on the title plate.
    const float top = panel->Size().y / 2;
    // The plate is centred at half the panel's height, 280 for a panel 560 high, so it follows the
    // top edge if the panel's size changes.
    auto* plate = LayoutKit::Picture(panel, "TitlePlate", "panel_title", {420, 110}, {0, top});
    plate->raycastTarget = false;
    dialog->lvText =
        LayoutKit::Label(plate->GetNode(), "LvText", "Level 1", 46, P::kWhite, {360, 90}, {0, 6});
    dialog->lvText->SetBold(true);

    auto* badge = LayoutKit::Picture(panel, "Badge", "lv_current", {130, 144}, {0, 110}, "UI/LvUI");
    badge->raycastTarget = false;
    // The message starts empty, and the dialog reaches the label through txtMsg.
    auto* msg = LayoutKit::Label(panel, "TxtMsg", "", 36, P::kInk, {520, 110}, {0, -40});
    msg->SetWrap(true);
    LayoutKit::LargeBody(msg);
    dialog->txtMsg = msg;

    // Both click listeners capture this handle and test it before calling the dialog, so a click
    // does nothing once the handle is empty.
    engine::Handle<LvDialog> self(dialog);
    MButton* play = LayoutKit::Button(panel, "BtnPlay", "PLAY", {300, 110}, "btn_green", {0, -180});
    // The dialog plays the click itself.
    play->bPlaySound = false;
    play->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickPlay(b);
    });
    dialog->tfKeyDefault = play->GetNode();
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {265, 240});
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    return root;
}

std::shared_ptr<engine::Node> JumpMap() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("JumpMapDialog", panel, {200, 200}, "");
    auto* dialog = root->AddComponent<JumpMapDialog>();
    dialog->tfRoot = panel;
    auto* icon = LayoutKit::Picture(panel, "Icon", "map_loading", {140, 140}, {}, "UI/LvUI");
    icon->raycastTarget = false;
    dialog->icon = icon->GetNode();
    return root;
}

}  // namespace

void MapDialogLayouts::Register() {
    // The name comes from the dialog class's own constant, so code that uses the constant stays in
    // step with it.
    engine::Templates::Register(LvDialog::kTemplate, Lv);
    engine::Templates::Register(JumpMapDialog::kTemplate, JumpMap);
}
