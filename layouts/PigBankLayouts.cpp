/*
 * Lays out the two piggy bank dialogs, the one that sells the bank's content and the one shown at
 * a level's end. Each builder gets a framed root and a panel from DialogFrame, puts the dialog
 * component on the root and the visible parts under the panel, then stores pointers to those parts
 * in the component's fields. The amounts and the price are placeholders or empty here, so the
 * components have to fill them in. Both dialogs share the helpers for the pig and for a coin with
 * its amount.
 */
#include "layouts/PigBankLayouts.h"

#include "economy/EndPigBankDialog.h"
#include "economy/PigBankDialog.h"
#include "economy/PigBankView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/Templates.h"
#include "foundation/LoadMgr.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

// Puts the skeleton on the picture's own node and returns it, since the callers keep the animation
// and not the picture.
engine::SkeletonAnimation* Pig(engine::Node* parent, engine::Vec2 size, engine::Vec2 pos) {
    auto* picture = LayoutKit::Picture(parent, "Pig", "piggy_bank", size, pos);
    picture->raycastTarget = false;
    auto* anim = picture->GetNode()->AddComponent<engine::SkeletonAnimation>();
    anim->Load("Skeletons/PigBank");
    return anim;
}

// A coin and an amount side by side.
engine::Text* GoldAmount(engine::Node* parent, const char* name, engine::Vec2 pos, int fontSize) {
    engine::Node* box = LayoutKit::Box(parent, name, {340, 80}, pos);
    LayoutKit::Picture(box, "Coin", "gold", {64, 64}, {-110, 0})->raycastTarget = false;
    // The coin spans x -142 to -78 and the text -70 to 170, which is the box's right edge. Left
    // alignment keeps the first digit beside the coin however long the number grows.
    auto* text = LayoutKit::Label(box, "Text", "0", fontSize, P::kInk, {240, 80}, {50, 0});
    text->SetBold(true);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    return text;
}

std::shared_ptr<engine::Node> EndPigBank() {
    // Build sets this through its reference parameter; the panel is usable only after that call.
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("EndPigBankDialog", panel, {560, 560});
    auto* dialog = root->AddComponent<EndPigBankDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "PIGGY BANK", 460);
    dialog->anim = Pig(panel, {264, 220}, {0, 80});
    dialog->nowGoldText = GoldAmount(panel, "NowGold", {0, -110}, 56);
    auto* share = LayoutKit::Label(panel, "AddGold", "+0", 44, P::kAccent, {300, 60}, {0, -200});
    share->SetBold(true);
    dialog->addGoldext = share;
    return root;
}

std::shared_ptr<engine::Node> PigBank() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("PigBankDialog", panel, {640, 880});
    auto* dialog = root->AddComponent<PigBankDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "PIGGY BANK", 460);

    engine::Node* viewNode = LayoutKit::Box(panel, "PigBankView", {600, 800});
    auto* view = viewNode->AddComponent<PigBankView>();
    view->anim = Pig(viewNode, {312, 260}, {0, 200});
    // {0} is the slot for an amount, so a reworded sentence has to keep it.
    auto* content = LayoutKit::Label(viewNode, "Content", "Break the bank once it holds {0} coins!", 30,
                                     P::kInk, {520, 90}, {0, 44});
    content->SetWrap(true);
    view->contentText = content;
    LayoutKit::Label(viewNode, "SavedCaption", "IN THE BANK", 24, P::kAccent, {300, 30}, {0, -26})
        ->SetBold(true);
    view->nowGoldText = GoldAmount(viewNode, "NowGold", {0, -70}, 56);

    // The bar, with the buying threshold marked along it.
    auto* barBg = LayoutKit::Picture(viewNode, "Progress", "bar_bg", {480, 44}, {0, -170});
    barBg->raycastTarget = false;
    engine::Node* bar = barBg->GetNode();
    view->progress = bar;
    auto* fill = LayoutKit::Picture(bar, "Fill", "bar_fill_gold", {480, 44});
    // A filled image reveals part of itself by its fill amount, so the fill keeps the bar's full
    // 480 width and the art is not squeezed at low values.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    view->goldProgressImage = fill;
    auto* line = LayoutKit::Panel(bar, "Line", {6, 60}, P::kAccent);
    line->raycastTarget = false;
    engine::Node* mix = LayoutKit::Box(bar, "Mix", {160, 40}, {0, 48});
    // Anchored at the bar's left end, both marks take x as a distance along the bar: a threshold
    // at half of the 480 units belongs at x = 240.
    for (engine::Node* mark : {line->GetNode(), mix}) mark->SetAnchors({0, 0.5f}, {0, 0.5f});
    view->progressLineTf = line->GetNode();
    view->progressMixTf = mix;
    view->mixGoldRewardText = LayoutKit::Label(mix, "Text", "", 28, P::kInk, {160, 40});
    // What the two marks mean: the bank can be broken from the first, and is full at the end.
    LayoutKit::Label(mix, "Caption", "CAN BREAK", 20, P::kAccent, {160, 26}, {0, 28})->SetBold(true);
    // Set below the bar while the threshold's text is above it, so the two do not collide when the
    // threshold lies near the full end.
    auto* max = LayoutKit::Label(bar, "Max", "", 28, P::kInk, {160, 40}, {200, -48});
    view->maxGoldRewardText = max;
    LayoutKit::Label(bar, "MaxCaption", "FULL", 20, P::kAccent, {160, 26}, {200, -76})->SetBold(true);

    MButton* buy = LayoutKit::Button(viewNode, "BtnBuy", "", {300, 100}, "btn_green", {0, -290});
    auto* price = LayoutKit::Label(buy->GetNode(), "Text", "", 38, P::kWhite, {280, 90});
    price->SetBold(true);
    buy->m_Transition = MButton::Transition::Image;
    // The enabled picture is taken from the button as just built, so changing the sprite name
    // above changes it here too.
    buy->spNormal = buy->GetNode()->GetComponent<engine::Image>()->sprite;
    buy->spDisabled = LoadMgr::LoadAtlasSprite("UI/GameUI", "btn_disabled");
    view->okButton = buy;
    // View and dialog share this one button: the view holds the MButton, the dialog its node and
    // price label.
    dialog->buyBtn = buy->GetNode();
    dialog->priceTex = price;
    // Centred at {280, 420}, it reaches the panel's right edge at 320 and rises 24 units over its
    // top edge at 440.
    MButton* close = LayoutKit::Button(viewNode, "BtnClose", "", {80, 88}, "btn_close", {280, 420});
    view->closeButton = close;
    return root;
}

}  // namespace

void PigBankLayouts::Register() {
    engine::Templates::Register("Prefab/EndPigBankDialog", EndPigBank);
    engine::Templates::Register("Prefab/PigBankDialog", PigBank);
}
