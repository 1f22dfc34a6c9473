/*
 * Builds the rating dialog: a message, a row of tappable stars, a rate button and a close button
 * on a framed panel. The builder only places the parts and stores them in RateUsDialog's fields;
 * no click listener is attached here, so the behaviour is left to the dialog and its stars.
 */
#include "layouts/RateUsDialogLayout.h"

#include "economy/RateUsDialog.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "foundation/LoadMgr.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"
#include "widgets/StarButton.h"

namespace {

using P = LayoutKit::Palette;

constexpr int kStarCount = 5;
constexpr float kStarStep = 104;

std::shared_ptr<engine::Node> Build() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("RateUsDialog", panel, {600, 600});
    auto* dialog = root->AddComponent<RateUsDialog>();
    dialog->tfRoot = panel;
    // Set before the stars are made, because the loop below reads normalStar for their first
    // picture.
    dialog->normalStar = LoadMgr::LoadAtlasSprite("UI/GameUI", "star_empty");
    dialog->shineStar = LoadMgr::LoadAtlasSprite("UI/GameUI", "star_full");
    DialogFrame::Title(panel, "RATE US", 360);

    auto* text = LayoutKit::Label(panel, "TextMsg", "Enjoying the game?\nTap a star to rate it.", 34, P::kInk,
                                  {520, 120}, {0, 140});
    text->SetWrap(true);
    LayoutKit::LargeBody(text);

    // The stars, in order; the dialog hands each its index and callback when it starts.
    engine::Node* stars = LayoutKit::Box(panel, "Stars", {kStarStep * kStarCount, 110}, {0, 0});
    for (int i = 0; i < kStarCount; ++i) {
        // Centres the row on its box: with five stars x runs -208, -104, 0, 104, 208. Dividing by
        // 2.0f keeps the half step an even count needs, so four stars would start at -156.
        const float x = (static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarStep;
        engine::Node* star = LayoutKit::Box(stars, "Star" + std::to_string(i), {100, 100}, {x, 0});
        star->AddComponent<engine::Button>();
        // This picture keeps its raycast, unlike plain decoration, since the star's own node is
        // given no image to catch the tap.
        auto* picture = LayoutKit::Panel(star, "Image", {96, 96}, P::kWhite);
        picture->sprite = dialog->normalStar;
        star->AddComponent<StarButton>()->starImage = picture;
    }
    dialog->stars = stars;

    // Greyed out until a star is chosen.
    MButton* rate = LayoutKit::Button(panel, "BtnRate", "RATE", {260, 100}, "btn_green", {0, -170});
    rate->m_Transition = MButton::Transition::Image;
    rate->spNormal = LoadMgr::LoadAtlasSprite("UI/GameUI", "btn_green");
    rate->spDisabled = LoadMgr::LoadAtlasSprite("UI/GameUI", "btn_disabled");
    dialog->rateButton = rate;
    dialog->closeButton = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {265, 260});
    return root;
}

}  // namespace

void RateUsDialogLayout::Register() {
    engine::Templates::Register(RateUsDialog::kTemplate, Build);
}
