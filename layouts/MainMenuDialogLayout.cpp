#include "layouts/MainMenuDialogLayout.h"

#include "economy/MainMenuDialog.h"
#include "engine/resources/Templates.h"
#include "foundation/LoadMgr.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

// The panel hangs from its top edge, so that taking the home and theme buttons away at the
// bottom (on the map) shortens it without moving anything else.
constexpr engine::Vec2 kPanelSize{560, 835};
constexpr float kPanelTop = 340;

// The name and the toggle of a switch row, whose "off" face covers the "on" one; the whole
// row is the button.
engine::Node* Toggle(engine::Node* node, const char* label) {
    auto* text = LayoutKit::Label(node, "Text", label, 34, P::kInk, {200, 80}, {-20, 0});
    text->SetBold(true);
    text->SetBestFit(true);
    auto* track = LayoutKit::Picture(node, "ImageBG", "toggle_on", {128, 76}, {150, 0});
    track->raycastTarget = false;
    LayoutKit::Picture(track->GetNode(), "Image", "toggle_off", {128, 76})->raycastTarget = false;
    auto* button = node->AddComponent<MButton>();
    button->bPlaySound = false;  // the switch plays its own click
    return node;
}

// One switch row: its icon on and off, its name, and the toggle whose "off" face covers the
// "on" one. The whole row is the button.
engine::Node* SwitchRow(engine::Node* panel, const char* name, const char* label, const char* icon, float y) {
    auto* row = LayoutKit::Picture(panel, name, "panel_inner", {460, 116}, {0, y});
    engine::Node* node = row->GetNode();
    LayoutKit::Picture(node, "ImageOn", icon, {80, 80}, {-165, 0})->raycastTarget = false;
    LayoutKit::Picture(node, "ImageOff", std::string(icon) + "_off", {80, 80}, {-165, 0})->raycastTarget =
        false;
    return Toggle(node, label);
}

// The same row with a big and a small "Aa" for its icon (the large-letters switch).
engine::Node* LetterSizeRow(engine::Node* panel, const char* name, const char* label, float y) {
    auto* row = LayoutKit::Picture(panel, name, "panel_inner", {460, 116}, {0, y});
    engine::Node* node = row->GetNode();
    auto* big = LayoutKit::Label(node, "ImageOn", "Aa", 54, P::kInk, {90, 80}, {-165, 0});
    big->SetBold(true);
    big->raycastTarget = false;
    auto* small = LayoutKit::Label(node, "ImageOff", "Aa", 32, P::kInk, {90, 80}, {-165, 0});
    small->raycastTarget = false;
    return Toggle(node, label);
}

// A button of the bottom row: an icon and a caption on the button's face.
MButton* IconButton(engine::Node* parent, const char* name, const char* caption, const char* sprite,
                    engine::Vec2 pos) {
    MButton* button = LayoutKit::Button(parent, name, "", {220, 100}, sprite, pos);
    auto* text = LayoutKit::Label(button->GetNode(), "Text", caption, 30, P::kWhite, {130, 60}, {34, 4});
    text->SetBold(true);
    return button;
}

std::shared_ptr<engine::Node> Build() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("MainMenuDialog", panel, kPanelSize);
    panel->SetPivot({0.5f, 1});
    panel->SetLocalPosition({0, kPanelTop, 0});
    auto* dialog = root->AddComponent<MainMenuDialog>();
    dialog->tfRoot = panel;

    auto* plate = LayoutKit::Picture(panel, "TitlePlate", "panel_title", {380, 110}, {0, 0});
    plate->raycastTarget = false;
    LayoutKit::Label(plate->GetNode(), "Text", "SETTINGS", 44, P::kWhite, {320, 90}, {0, 6})->SetBold(true);

    engine::Handle<MainMenuDialog> self(dialog);
    engine::Node* music = SwitchRow(panel, "Music", "MUSIC", "icon_music", -165);
    music->GetComponent<MButton>()->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickMusic(b);
    });
    dialog->tfMusic = music;
    engine::Node* sound = SwitchRow(panel, "Sound", "SOUND", "icon_sound", -320);
    sound->GetComponent<MButton>()->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickSound(b);
    });
    dialog->tfSound = sound;
    engine::Node* large = LetterSizeRow(panel, "LargeLetters", "LARGE LETTERS", -475);
    large->GetComponent<MButton>()->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickLargeLetters(b);
    });
    dialog->tfLargeLetters = large;

    // Only in a level: back to the map, and the theme picker.
    engine::Node* buttons = LayoutKit::Box(panel, "ButtonLayer", {480, 110}, {0, -715});
    MButton* home = IconButton(buttons, "BtnHome", "HOME", "btn_blue", {-120, 0});
    LayoutKit::Picture(home->GetNode(), "Icon", "icon_home", {64, 64}, {-66, 4})->raycastTarget = false;
    home->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickHome(b);
    });
    MButton* theme = IconButton(buttons, "BtnTheme", "THEME", "btn_orange", {120, 0});
    theme->bPlaySound = false;  // the theme button plays its own click
    auto* icon = LayoutKit::Panel(theme->GetNode(), "Icon", {56, 60}, P::kWhite, {-66, 4});
    icon->sprite = LoadMgr::LoadSprite("UI/ThemeIcon/bg-3");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    theme->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickTheme(b);
    });

    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {250, -40});
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });
    return root;
}

}  // namespace

void MainMenuDialogLayout::Register() {
    engine::Templates::Register(MainMenuDialog::kTemplate, Build);
}
