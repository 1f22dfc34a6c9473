/*
 * Builds the level result dialog: title, three stars, two progress bars and the buttons to the map
 * and the next level. Both bars come from one helper that returns the icon node rather than the
 * bar, since the caller still has to put a picture on it. Bars start empty, and the glow, tooltips
 * and sparkle start hidden; the tree holds only this resting state. The dialog component is handed
 * the nodes it needs, and the buttons call it through a handle.
 */
#include "layouts/WinDialogLayout.h"

#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"
#include "wordplay/WinDialog.h"

namespace {

using P = LayoutKit::Palette;

// One progress bar: the icon on the left (held down, it shows its tooltip), the bar with its
// fill and its "va/nMax" text on the right.
engine::Node* ProgressBar(engine::Node* parent, const char* name, float y, const char* fill,
                          const std::string& hint) {
    // Within the 520 wide box the icon covers x -255 to -125 and the bar -110 to 250, so they do
    // not overlap.
    engine::Node* bar = LayoutKit::Box(parent, name, {520, 130}, {0, y});
    LayoutKit::Picture(bar, "ImageBg", "bar_bg", {360, 44}, {70, 0})->raycastTarget = false;
    auto* slider = LayoutKit::Picture(bar, "ImageSilder", fill, {360, 44}, {70, 0});
    // Filled horizontally, the bar shows the fraction in fillAmount, 0 being empty and 1 full, so
    // its size never changes.
    slider->type = engine::Image::Type::Filled;
    slider->fillMethod = engine::Image::FillMethod::Horizontal;
    slider->fillAmount = 0;
    slider->raycastTarget = false;
    auto* text = LayoutKit::Label(bar, "Text", "0/0", 30, P::kWhite, {360, 44}, {70, 0});
    text->SetBold(true);

    // The icon's hit area; the glow sits behind its picture and the tooltip above.
    auto* icon = LayoutKit::Panel(bar, "ImageIco", {130, 130}, {0, 0, 0, 0}, {-190, 0});
    engine::Node* iconNode = icon->GetNode();
    auto* glow = LayoutKit::Picture(iconNode, "complete_eff", "light_burst", {190, 190});
    glow->raycastTarget = false;
    glow->GetNode()->SetActive(false);
    iconNode->AddComponent<MButton>()->bPlaySound = false;
    auto* tooltip = LayoutKit::Picture(iconNode, "ImageHint", "tooltip", {300, 120}, {110, 110});
    tooltip->raycastTarget = false;
    LayoutKit::Label(tooltip->GetNode(), "Text", hint, 24, P::kInk, {260, 70}, {0, 8})->SetWrap(true);
    tooltip->GetNode()->SetActive(false);
    return iconNode;
}

std::shared_ptr<engine::Node> Build() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("WinDialog", panel, {620, 820});
    auto* dialog = root->AddComponent<WinDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "LEVEL COMPLETE", 540);
    LayoutKit::Label(panel, "TextWords", "Every word found!", 36, P::kInk, {520, 60}, {0, 140})
        ->SetBold(true);
    // The stars form a shallow arch: x is -130, 0 and 130, and the middle one sits 25 higher.
    for (int i = 0; i < 3; ++i) {
        auto* star = LayoutKit::Picture(panel, "Star" + std::to_string(i), "star_full", {110, 110},
                                        {-130.0f + 130.0f * static_cast<float>(i), i == 1 ? 250.0f : 225.0f});
        star->raycastTarget = false;
    }

    engine::Node* reward = LayoutKit::Box(panel, "Reward", {560, 320}, {0, -40});
    // One group over both bars lets them be faded together.
    dialog->cgroupReward = reward->AddComponent<engine::CanvasGroup>();
    engine::Node* chestIcon =
        ProgressBar(reward, "ImageGiftPack", 80, "bar_fill_gold", "Reach the mark to open a chest of gold");
    LayoutKit::Picture(chestIcon, "Picture", "chest_closed", {120, 107})->raycastTarget = false;
    // The picture was added after the tooltip and would cover it, so the tooltip moves to the end
    // again. Find depends on the name ImageHint given in ProgressBar.
    chestIcon->Find("ImageHint")->SetAsLastSibling();
    engine::Node* themeIcon =
        ProgressBar(reward, "ImageTheme", -80, "bar_fill", "Reach the mark to unlock a new background");
    auto* frame = LayoutKit::Picture(themeIcon, "Picture", "pacture", {110, 110});
    frame->raycastTarget = false;
    auto* theme = LayoutKit::Panel(themeIcon, "ThemeIcon", {84, 90}, P::kWhite);
    // Keeps a background's proportions inside the 84 by 90 window instead of stretching it.
    theme->preserveAspect = true;
    theme->raycastTarget = false;
    themeIcon->Find("ImageHint")->SetAsLastSibling();

    // One handle serves both buttons; each listener keeps its own copy and checks it before the
    // call.
    engine::Handle<WinDialog> self(dialog);
    MButton* home = LayoutKit::Button(panel, "BtnReward", "MAP", {190, 100}, "btn_blue", {-185, -310});
    home->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickBtnReward(b);
    });
    dialog->tfBtnReward = home->GetNode();
    MButton* next = LayoutKit::Button(panel, "BtnNextLevel", "NEXT", {300, 100}, "btn_green", {105, -310});
    auto* sparkle = LayoutKit::Picture(next->GetNode(), "BtnNextLevel_eff", "sparkle", {48, 48}, {130, 36});
    sparkle->raycastTarget = false;
    sparkle->GetNode()->SetActive(false);
    next->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickBtnNextLevel(b);
    });
    dialog->tfBtnNextLevel = next->GetNode();
    dialog->tfKeyDefault = next->GetNode();
    return root;
}

}  // namespace

void WinDialogLayout::Register() {
    engine::Templates::Register("Prefab/WinDialog", Build);
}
