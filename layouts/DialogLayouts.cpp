/*
 * Builds the node trees of four dialogs and registers each builder under its template name. A
 * builder makes a full-screen root, puts the dialog component on it and fills that component's
 * fields with the nodes it will drive. The two message boxes share one frame helper and route
 * button clicks back to their component through a handle.
 */
#include "layouts/DialogLayouts.h"

#include "engine/resources/Templates.h"
#include "foundation/CircleDialog.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/MsgPicBoxDialog.h"
#include "foundation/WaitingDialog.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

// Every dialog: a full-screen node whose picture is the mask, and a panel "Root" that pops.
std::shared_ptr<engine::Node> DialogFrame(const std::string& name, engine::Node*& panel,
                                          engine::Vec2 panelSize) {
    auto root = engine::Node::Create(name);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* mask = root->AddComponent<engine::Image>();
    mask->color = {0, 0, 0, 0.6f};
    // The panel is a child of the mask node, so scaling it for the pop leaves the mask at full
    // size.
    panel = LayoutKit::Picture(root.get(), "Root", "panel", panelSize)->GetNode();
    return root;
}

std::shared_ptr<engine::Node> WaitingDialogLayout() {
    auto root = engine::Node::Create("WaitingDialog");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    engine::Node* spinner = LayoutKit::Picture(root.get(), "Root", "spinner", {120, 120})->GetNode();
    auto* dialog = root->AddComponent<WaitingDialog>();
    // There is no panel here: the spinner picture itself takes the role of the dialog's root part.
    dialog->tfRoot = spinner;
    return root;
}

std::shared_ptr<engine::Node> CircleDialogLayout() {
    auto root = engine::Node::Create("CircleDialog");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* cover = root->AddComponent<engine::Image>();
    cover->color = {0.12f, 0.09f, 0.16f, 1};
    // The material is created per build, so two instances of the dialog do not share its state.
    // The cover's own colour is fully opaque, unlike the half-transparent masks of the other
    // dialogs.
    cover->material = std::make_shared<engine::Material>("CircleWipe");
    root->AddComponent<CircleDialog>();
    return root;
}

std::shared_ptr<engine::Node> MsgBoxDialogLayout() {
    engine::Node* panel = nullptr;
    // The call fills in the panel pointer, which is null until then, so it has to come before any
    // part is added.
    auto root = DialogFrame("MsgBoxDialog", panel, {560, 420});
    auto* dialog = root->AddComponent<MsgBoxDialog>();
    dialog->tfRoot = panel;
    dialog->textAds = LayoutKit::Label(panel, "TextAds", "", 44, P::kAccent, {480, 60}, {0, 150});
    dialog->textAds->SetBold(true);
    dialog->textMsg = LayoutKit::Label(panel, "TextMsg", "", 34, P::kInk, {480, 180}, {0, 40});
    LayoutKit::LargeBody(dialog->textMsg.Get());
    // The listeners capture a handle instead of the raw pointer and test it on each click, so a
    // click that arrives after the component is gone does nothing.
    engine::Handle<MsgBoxDialog> self(dialog);
    MButton* sure = LayoutKit::Button(panel, "BtnSure", "OK", {220, 90}, "btn_green", {0, -135});
    // Stands on the same spot as the OK button, both centred at -135, so the two are meant as
    // alternatives. The layout leaves both active and hands both nodes to the dialog.
    MButton* adv = LayoutKit::Button(panel, "BtnAdv", "WATCH", {240, 90}, "btn_blue", {0, -135});
    // The panel reaches 280 by 210 from its centre; the button spans 210 to 290 across and 136 to
    // 224 up, so it overhangs the corner by 10 and 14.
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {250, 180});
    sure->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickSure(b);
    });
    // Goes to the same handler as OK; the button passed along is what tells the two apart.
    adv->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickSure(b);
    });
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    dialog->tfBtnSure = sure->GetNode();
    dialog->tfKeyDefault = sure->GetNode();
    dialog->tfBtnAdv = adv->GetNode();
    dialog->tfBtnClose = close->GetNode();
    return root;
}

std::shared_ptr<engine::Node> MsgPicBoxDialogLayout() {
    engine::Node* panel = nullptr;
    // The parts stack downwards without overlap in a half height of 310: title 280 to 210, picture
    // 180 to -20, message -40 to -160, button -190 to -280.
    auto root = DialogFrame("MsgPicBoxDialog", panel, {560, 620});
    auto* dialog = root->AddComponent<MsgPicBoxDialog>();
    dialog->tfRoot = panel;
    dialog->textTitle = LayoutKit::Label(panel, "TextTitle", "", 46, P::kAccent, {480, 70}, {0, 245});
    dialog->textTitle->SetBold(true);
    dialog->image = LayoutKit::Panel(panel, "Image", {200, 200}, P::kWhite, {0, 80});
    // Pictures of other proportions are fitted into the 200 square rather than stretched to it.
    dialog->image->preserveAspect = true;
    dialog->textMsg = LayoutKit::Label(panel, "TextMsg", "", 34, P::kInk, {480, 120}, {0, -100});
    LayoutKit::LargeBody(dialog->textMsg.Get());
    engine::Handle<MsgPicBoxDialog> self(dialog);
    MButton* sure = LayoutKit::Button(panel, "BtnSure", "GO", {220, 90}, "btn_green", {0, -235});
    // Its caption is named apart: a prompt sets its own ("Play now!").
    if (engine::Node* caption = sure->GetNode()->Find("Text")) caption->SetName("TextSure");
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {250, 280});
    sure->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickSure(b);
    });
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    dialog->tfBtnSure = sure->GetNode();
    // The confirm button doubles as the one the Enter key presses.
    dialog->tfKeyDefault = sure->GetNode();
    dialog->tfBtnClose = close->GetNode();
    return root;
}

}  // namespace

void DialogLayouts::Register() {
    // These names are the keys the templates are looked up by, so a change here must be matched
    // wherever a dialog is requested.
    engine::Templates::Register("Prefab/WaitingDialog", WaitingDialogLayout);
    engine::Templates::Register("Prefab/CircleDialog", CircleDialogLayout);
    engine::Templates::Register("Prefab/MsgBoxDialog", MsgBoxDialogLayout);
    engine::Templates::Register("Prefab/MsgPicBoxDialog", MsgPicBoxDialogLayout);
}
