/*
 * Builds the reward dialog and the chest that goes with it. The dialog's tree holds a gold
 * counter, a chest layer and a single-reward layer, a row for the goods, a sample cell and three
 * buttons, with RewardDialog on the root holding pointers to them. Most of these parts start
 * hidden, and it is for the dialog to switch on what a given show needs. Clicks come back to the
 * dialog through a weak handle, and the chest picks its own picture from the animation being
 * played.
 */
#include "layouts/RewardDialogLayout.h"

#include "economy/RewardDialog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/resources/Templates.h"
#include "foundation/LoadMgr.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "startup/InitGoldSet.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

constexpr engine::Color kPlateColor{0.34f, 0.24f, 0.46f, 1};

// The chest: its picture follows the animation (shut while it stands closed, open after), in
// gold for the level rewards and in wood for the store's kinds.
std::shared_ptr<engine::Node> ChestCommon() {
    auto root = engine::Node::Create("ChestCommon");
    root->SetSize({270, 240});
    root->SetLocalPosition({0, -40, 0});
    auto* picture = root->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    // Shown until the first animation starts and the callback below chooses a picture.
    picture->sprite = LoadMgr::LoadAtlasSprite("UI/GameUI", "chest_closed");
    auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
    skeleton->Load("Skeletons/ChestCommon");
    engine::Handle<engine::Image> image(picture);
    engine::Handle<engine::SkeletonAnimation> self(skeleton);
    // Runs when an animation starts. Skin "settlement" with "close_stand" gives
    // "chest_gold_closed"; another skin with another animation gives "chest_open". Handles are
    // captured instead of pointers, so a start that comes after either component is gone does
    // nothing.
    skeleton->onStart = [image, self](engine::TrackEntry& entry) {
        engine::Image* i = image.Get();
        engine::SkeletonAnimation* s = self.Get();
        if (!i || !s) return;
        std::string name = s->Skin() == "settlement" ? "chest_gold" : "chest";
        name += entry.AnimationName() == "close_stand" ? "_closed" : "_open";
        i->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", name));
    };
    return root;
}

MButton* UnderlinedButton(engine::Node* parent, const char* name, const std::string& label,
                          engine::Vec2 pos) {
    // A fully transparent panel serves as the tap area, 260 by 70, so a tap need not hit the
    // letters or the thin line. It must keep its raycast.
    auto* area = LayoutKit::Panel(parent, name, {260, 70}, {0, 0, 0, 0}, pos);
    auto* text = LayoutKit::Label(area->GetNode(), "Text", label, 32, P::kWhite, {260, 50}, {0, 4});
    text->SetBold(true);
    LayoutKit::Panel(area->GetNode(), "Underline", {200, 3}, P::kWhite, {0, -20})->raycastTarget = false;
    return area->GetNode()->AddComponent<MButton>();
}

std::shared_ptr<engine::Node> Build() {
    engine::Node* panel = nullptr;
    // A dark plate under the goods, so the dialog it opens over does not show through.
    auto root = DialogFrame::Build("RewardDialog", panel, {640, 820}, "");
    root->GetComponent<engine::Image>()->color.a = 0.75f;
    auto* plate = LayoutKit::Picture(panel, "Plate", "panel", {640, 820}, {0, -10});
    plate->color = kPlateColor;
    plate->raycastTarget = false;
    auto* dialog = root->AddComponent<RewardDialog>();
    // The same opacity as the backdrop's alpha above; change the two together.
    dialog->fMaskAlpha = 0.75f;
    dialog->tfRoot = panel;

    // The gold counter, where the scenes show it, so granted gold is seen counting up.
    auto* gold = LayoutKit::Picture(root.get(), "Gold", "counter_pill", {200, 64}, {230, 600});
    LayoutKit::Picture(gold->GetNode(), "Coin", "gold", {56, 56}, {-72, 0});
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kWhite, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);
    // The counter hangs on the root, not the panel, so moving or scaling the panel leaves it in
    // place.
    dialog->tfGold = gold->GetNode();

    auto* title = LayoutKit::Label(panel, "Title", "YOU GOT", 56, P::kWhite, {600, 80}, {0, 300});
    title->SetBold(true);

    // The chest layer and the single layer fill the same area, so both start hidden and only one
    // is meant to be seen at a time.
    engine::Node* gift = LayoutKit::Box(panel, "LayerGift", {640, 500}, {0, 20});
    gift->SetActive(false);
    dialog->tfLayerGift = gift;
    engine::Node* single = LayoutKit::Box(panel, "LayerSingle", {640, 500}, {0, 20});
    auto* light = LayoutKit::Picture(single, "Image", "light_burst", {480, 480}, {0, 50});
    light->raycastTarget = false;
    light->GetNode()->SetActive(false);
    single->SetActive(false);
    dialog->tfLayerSingle = single;

    // The row starts in the chest layer, above the chest's lid; a plain show moves it.
    engine::Node* row = LayoutKit::Box(gift, "Layout", {600, 180}, {0, 130});
    row->SetActive(false);
    dialog->tfLayout = row;

    // The sample cell stays hidden on the panel, outside the row, so it takes no place among the
    // row's children.
    engine::Node* cell = LayoutKit::Box(panel, "Cell", {150, 190});
    auto* icon = LayoutKit::Picture(cell, "Image", "prop0_0", {128, 128}, {0, 25});
    icon->raycastTarget = false;
    // A child of the icon, so it moves and hides with it. Keeping the aspect stops art of another
    // shape from being stretched to 80 by 85.
    auto* theme = LayoutKit::Panel(icon->GetNode(), "ThemeIcon", {80, 85}, P::kWhite);
    theme->raycastTarget = false;
    theme->preserveAspect = true;
    theme->GetNode()->SetActive(false);
    auto* amount = LayoutKit::Label(cell, "Text", "+0", 44, P::kWhite, {180, 60}, {0, -70});
    amount->SetBold(true);
    cell->SetActive(false);
    dialog->tfCell = cell;

    engine::Handle<RewardDialog> self(dialog);
    MButton* receive = LayoutKit::Button(panel, "BtnReceive", "CLAIM", {280, 100}, "btn_green", {0, -290});
    receive->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickReceive(b);
    });
    // CLAIM covers y -340 to -240, the double button -300 to -200 and the underlined one -385 to
    // -315. CLAIM overlaps both others, so it should not be shown along with them; that is why
    // those two start hidden.
    dialog->btnReceive = receive;
    MButton* twice = LayoutKit::Button(panel, "BtnDouble", "", {320, 100}, "btn_orange", {0, -250});
    LayoutKit::Picture(twice->GetNode(), "Video", "icon_video", {64, 64}, {-90, 4})->raycastTarget = false;
    LayoutKit::Label(twice->GetNode(), "Text", "CLAIM x2", 34, P::kWhite, {200, 80}, {30, 2})->SetBold(true);
    twice->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickDouble(b);
    });
    twice->GetNode()->SetActive(false);
    dialog->btnDouble = twice;
    MButton* plain = UnderlinedButton(panel, "BtnReceiveUnderline", "No, thanks", {0, -350});
    // Declining the double ends in the same handler as CLAIM, which receives the pressed button as
    // its argument.
    plain->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickReceive(b);
    });
    plain->GetNode()->SetActive(false);
    dialog->btnReceiveUnderline = plain;
    return root;
}

}  // namespace

void RewardDialogLayout::Register() {
    engine::Templates::Register("Prefab/RewardDialog", Build);
    // The chest's template path is also the name its builder loads the skeleton by; these are two
    // separate lookups, so renaming one does not rename the other.
    engine::Templates::Register("Skeletons/ChestCommon", ChestCommon);
}
