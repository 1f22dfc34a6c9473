/*
 * Builds the two dialogs of the daily challenge: the calendar with its milestone bar, day cells
 * and play button, and the result shown after a win. Both start from DialogFrame::Build, which
 * supplies the root and the panel, then add their dialog component and store in its fields the
 * nodes, sprites and reward numbers it works with. LevelInfo gives both the same badge and pips.
 * Several pieces, such as the day cell and the milestone parts, are single patterns handed to the
 * dialog and not finished content.
 */
#include "layouts/ChallengeDialogLayouts.h"

#include "challenge/ChallengeMain.h"
#include "challenge/ChallengeWinDialog.h"
#include "challenge/DailyChallengeDialog.h"
#include "challenge/ItemChallenge.h"
#include "engine/resources/Templates.h"
#include "foundation/LoadMgr.h"
#include "layouts/DialogFrame.h"
#include "layouts/LayoutKit.h"
#include "widgets/MButton.h"

namespace {

using P = LayoutKit::Palette;

// Used for sprites stored in a component's fields; pictures with one fixed look pass their sprite
// name straight to LayoutKit::Picture.
std::shared_ptr<engine::Sprite> Art(const char* name) {
    return LoadMgr::LoadAtlasSprite("UI/GameUI", name);
}

// The day badge and a pip per challenge of the day, shared by both dialogs.
engine::Node* LevelInfo(engine::Node* panel, engine::Vec2 at) {
    // The node names matter as well as the fields: the dialogs receive only this box, so its badge
    // text and pips have to be reached through it.
    engine::Node* info = LayoutKit::Box(panel, "LevelInfo", {520, 110}, at);
    auto* badge = LayoutKit::Picture(info, "Image", "badge_count", {90, 90}, {-190, 0});
    badge->raycastTarget = false;
    LayoutKit::Label(badge->GetNode(), "Text", "1", 40, P::kWhite, {90, 90})->SetBold(true);
    LayoutKit::Label(info, "Caption", "Day", 24, P::kInk, {90, 30}, {-190, -58});
    engine::Node* progress = LayoutKit::Box(info, "Progress", {330, 90}, {60, 0});
    // The pips stand 110 apart around the middle: j = 0 gives x = -110 and the name "Pip1", j = 2
    // gives 110 and "Pip3". These names count from 1, while the stars of the win dialog count from
    // 0.
    for (int j = 0; j < 3; ++j)
        LayoutKit::Picture(progress, "Pip" + std::to_string(j + 1), "pip_empty", {80, 80},
                           {-110.0f + 110.0f * static_cast<float>(j), 0})
            ->raycastTarget = false;
    return info;
}

std::shared_ptr<engine::Node> BuildCalendar() {
    engine::Node* panel = nullptr;
    // Sets panel, which is null until this call returns, so nothing can be placed on it earlier.
    auto root = DialogFrame::Build("DailyChallengeDialog", panel, {680, 1120});
    auto* dialog = root->AddComponent<DailyChallengeDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "DAILY CHALLENGE", 600);
    engine::Handle<DailyChallengeDialog> self(dialog);
    MButton* close = LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {300, 520});
    close->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickClose(b);
    });

    // The cycle's bar: its milestones above it, the final chest at its end.
    auto* track = LayoutKit::Picture(panel, "ProgressBg", "bar_bg", {480, 30}, {-40, 370});
    track->raycastTarget = false;
    auto* bar = LayoutKit::Picture(panel, "Progress", "bar_fill_gold", {480, 30}, {-40, 370});
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    dialog->imgProgress = bar;
    auto* chest = LayoutKit::Picture(panel, "RewardChest", "chest_gold_closed", {110, 100}, {260, 380});
    chest->raycastTarget = false;
    // The box stays 110 by 100 whatever sprite it shows; this keeps a sprite of other proportions
    // from being stretched.
    chest->preserveAspect = true;
    auto* chestGlow = LayoutKit::Picture(chest->GetNode(), "complete_eff", "light_burst", {170, 170});
    chestGlow->raycastTarget = false;
    chestGlow->GetNode()->SetAsFirstSibling();
    chestGlow->GetNode()->SetActive(false);
    dialog->imgRewardChest = chest;
    // Templates of a milestone: its marker on the bar, its gold above and its day below.
    auto* sign = LayoutKit::Picture(panel, "CellSign", "icon_star", {44, 44});
    sign->raycastTarget = false;
    dialog->tfCellSign = sign->GetNode();
    // The gold and the day are children of the panel and not of the marker. Their y of 48 and -40
    // are thus distances from a marker at 0, and have to be added to the place of a marker set
    // elsewhere.
    auto* gold = LayoutKit::Picture(panel, "CellGold", "gold", {34, 34}, {-18, 48});
    gold->raycastTarget = false;
    auto* goldText = LayoutKit::Label(gold->GetNode(), "Text", "+0", 24, P::kInk, {80, 30}, {48, 0});
    goldText->SetBold(true);
    dialog->tfCellGold = gold->GetNode();
    dialog->tfCellCondition =
        LayoutKit::Label(panel, "CellCondition", "Day0", 22, P::kInk, {90, 28}, {0, -40})->GetNode();
    // Read side by side, the two lists pair a milestone's day with its gold: 1 with 50, 7 with
    // 100, 14 with 150 and 21 with 200. A milestone added to one needs its partner in the other.
    dialog->ltRewardCondition = {1, 7, 14, 21};
    dialog->ltRewardGold = {50, 100, 150, 200};
    dialog->ltRewardChestRange = {3, 6};

    // The days of the cycle, six to a row.
    dialog->tfLayer = LayoutKit::Box(panel, "Days", {600, 500}, {0, 40});
    auto* select = LayoutKit::Picture(panel, "Select", "frame_select", {96, 96});
    select->raycastTarget = false;
    dialog->imgSelect = select;
    engine::Node* cellNode = LayoutKit::Box(panel, "Day", {88, 88});
    auto* cell = cellNode->AddComponent<ItemChallenge>();
    cell->imgBg = LayoutKit::Picture(cellNode, "Bg", "day_cell", {88, 88});
    // The button sits on the background picture, which is a sibling of the number and the star and
    // not their parent.
    cell->button = cell->imgBg->GetNode()->AddComponent<MButton>();
    cell->txtId = LayoutKit::Label(cellNode, "Text", "1", 34, P::kInk, {80, 60});
    cell->txtId->SetBold(true);
    cell->imgStar = LayoutKit::Picture(cellNode, "Star", "icon_star", {36, 36}, {28, -28});
    // The star overlaps the button's corner without being its child, so it must not take pointer
    // hits, or taps there would miss the button.
    cell->imgStar->raycastTarget = false;
    dialog->pCellItem = cell;
    // The selection frame is drawn over the cells.
    select->GetNode()->SetAsLastSibling();

    dialog->tfLevelInfo = LevelInfo(panel, {0, -310});
    MButton* play = LayoutKit::Button(panel, "BtnPlay", "PLAY", {300, 100}, "btn_green", {0, -450});
    play->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickBtnGoChallenge(b);
    });
    // A complete day's play button shows that it has nothing left.
    play->m_Transition = MButton::Transition::Image;
    // The same face the button was made with: the image transition swaps between the two sprites
    // set here, so the normal one has to be given too.
    play->spNormal = Art("btn_green");
    play->spDisabled = Art("btn_disabled");
    dialog->btnPlay = play;
    dialog->tfKeyDefault = play->GetNode();

    // The first sprite of each list is the one the pieces above are built with: a plain day cell,
    // an empty pip and a closed chest. Reordering a list would break that match.
    dialog->spDayStatus = {Art("day_cell"), Art("day_cell_past"), Art("day_cell_today")};
    dialog->spProgress = {Art("pip_empty"), Art("pip_won")};
    dialog->spChest = {Art("chest_gold_closed"), Art("chest_gold_open")};
    return root;
}

std::shared_ptr<engine::Node> BuildWin() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("WinChallengeDialog", panel, {620, 700});
    auto* dialog = root->AddComponent<ChallengeWinDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "CHALLENGE WON", 580);
    // The stars stand 130 apart, at x = -130, 0 and 130; the middle one is raised by 25 units to
    // form an arch.
    for (int i = 0; i < 3; ++i) {
        auto* star = LayoutKit::Picture(panel, "Star" + std::to_string(i), "star_full", {110, 110},
                                        {-130.0f + 130.0f * static_cast<float>(i), i == 1 ? 190.0f : 165.0f});
        star->raycastTarget = false;
    }
    dialog->tfLevelInfo = LevelInfo(panel, {0, 10});
    dialog->spProgress = {Art("pip_empty"), Art("pip_won")};

    engine::Handle<ChallengeWinDialog> self(dialog);
    // This button and the next one share the same spot, so both start hidden and only one can be
    // shown at a time without overlap.
    MButton* home = LayoutKit::Button(panel, "BtnReward", "MAP", {300, 100}, "btn_blue", {0, -220});
    home->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickBtnReward(b);
    });
    home->GetNode()->SetActive(false);
    dialog->tfBtnReward = home->GetNode();
    MButton* next = LayoutKit::Button(panel, "BtnNextLevel", "Continue", {300, 100}, "btn_green", {0, -220});
    // A child of the button, so it is hidden along with it; it also has its own switch and starts
    // off.
    auto* sparkle = LayoutKit::Picture(next->GetNode(), "BtnNextLevel_eff", "sparkle", {48, 48}, {130, 36});
    sparkle->raycastTarget = false;
    sparkle->GetNode()->SetActive(false);
    next->onClick.AddListener([self](MButton* b) {
        if (self) self->ClickBtnNextLevel(b);
    });
    next->GetNode()->SetActive(false);
    dialog->tfBtnNextLevel = next->GetNode();
    return root;
}

}  // namespace

// The keys are the constants of the classes named here, so a renamed template changes in one
// place; the win dialog's key belongs to ChallengeMain and not to the dialog.
void ChallengeDialogLayouts::Register() {
    engine::Templates::Register(DailyChallengeDialog::kTemplate, BuildCalendar);
    engine::Templates::Register(ChallengeMain::kWinDialog, BuildWin);
}
