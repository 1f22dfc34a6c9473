/*
 * Builds the templates of three reward dialogs: the wheel, the seven-day sign-in and the starter
 * bundle. Each one takes its root and panel from DialogFrame::Build, adds its dialog component,
 * then creates the pieces and stores them in that component's fields or its items list, whose
 * order follows the order of creation. Click handlers given as member functions are attached
 * through Bound. Texts such as "x0" and "+0" are placeholders.
 */
#include "layouts/DailyRewardLayouts.h"

#include <cmath>
#include <string>

#include "economy/GiftDialog.h"
#include "economy/GiftItem.h"
#include "economy/SignInDialog.h"
#include "economy/Turntable.h"
#include "economy/TurntableDialog.h"
#include "economy/TurntableItem.h"
#include "engine/anim/ParticleSystem.h"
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

// The wheel's angles are in degrees, while std::sin and std::cos take radians.
constexpr float kPi = 3.14159265f;

// The gold counter "ImageGold" with its coin "Image", where the scenes show it.
void GoldCounter(engine::Node* root) {
    // Placed on the root and not on the panel: at y = 600 it spans 568 to 632, clear of the wheel
    // dialog's panel, which ends at 480.
    auto* gold = LayoutKit::Picture(root, "ImageGold", "counter_pill", {200, 64}, {230, 600});
    LayoutKit::Picture(gold->GetNode(), "Image", "gold", {56, 56}, {-72, 0})->raycastTarget = false;
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kWhite, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);
}

// Attaches a member function of the dialog to the button and returns the button, so the call can
// wrap the line that creates it and the result can be kept or dropped.
template <class Dialog, class Handler>
MButton* Bound(MButton* button, Dialog* dialog, Handler handler) {
    engine::Handle<Dialog> self(dialog);
    button->onClick.AddListener([self, handler](MButton* b) {
        // The handle gives null once the dialog is gone, and the click is then ignored.
        if (Dialog* d = self.Get()) (d->*handler)(b);
    });
    return button;
}

std::shared_ptr<engine::Node> TurntableDialogTemplate() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("TurntableDialog", panel, {660, 960});
    auto* dialog = root->AddComponent<TurntableDialog>();
    dialog->tfRoot = panel;
    dialog->spGold = LoadMgr::LoadAtlasSprite("UI/GameUI", "gold");
    GoldCounter(root.get());
    DialogFrame::Title(panel, "LUCKY WHEEL", 540);

    // The wheel turns under a fixed pointer; the sector labels turn with it.
    constexpr engine::Vec2 kCentre{0, 90};
    auto* wheelArt = LayoutKit::Picture(panel, "Wheel", "wheel", {480, 480}, kCentre);
    wheelArt->raycastTarget = false;
    engine::Node* wheel = wheelArt->GetNode();
    // Sector ids start at 1, but items is filled from index 0, so sector id is found at items[id -
    // 1].
    for (int id = 1; id <= DailyRewardLayouts::kSectors; ++id) {
        const float degrees = DailyRewardLayouts::SectorCentre(id);
        const float radians = degrees * kPi / 180.0f;
        // Angles start at the top and grow clockwise, which is why x takes the sine and y the
        // cosine: 0 degrees gives (0, 160) and 90 degrees gives (160, 0).
        constexpr float kRadius = 160;
        engine::Node* cell = LayoutKit::Box(wheel, "Item" + std::to_string(id), {120, 150},
                                            {kRadius * std::sin(radians), kRadius * std::cos(radians)});
        // Clockwise from the top, so each label reads from the wheel's centre outwards.
        cell->SetLocalRotation(-degrees);
        // Icons at their native size, a little smaller so they stay off the rim.
        cell->SetLocalScale({0.85f, 0.85f, 1});
        auto* item = cell->AddComponent<TurntableItem>();
        // Inside the turned cell, up points to the rim. With the scale of 0.85 the icon lies about
        // 179 units from the wheel's centre (160 + 18.7) and the value at 126 (160 - 34).
        auto* icon = LayoutKit::Picture(cell, "Icon", "prop0", {84, 84}, {0, 22});
        icon->raycastTarget = false;
        item->icon = icon;
        auto* value = LayoutKit::Label(cell, "Value", "x0", 30, P::kWhite, {120, 40}, {0, -40});
        value->SetBold(true);
        item->value = value;
        dialog->items.emplace_back(item);
    }
    // The hub and the pointer are children of the panel and not of the wheel, so they stay still
    // while it turns; being added later, they are drawn over it.
    auto* hub = LayoutKit::Picture(panel, "Hub", "wheel_hub", {120, 120}, kCentre);
    hub->raycastTarget = false;
    // The rim's top is at 90 + 240 = 330. The pointer is centred at 340 and reaches down to 278,
    // so its tip lies over the sector at the top.
    auto* pointer = LayoutKit::Picture(panel, "Pointer", "wheel_pointer", {90, 124}, {0, kCentre.y + 250});
    pointer->raycastTarget = false;
    // The component sits on the panel, but the node it is given to turn is the wheel with its
    // labels.
    auto* turntable = panel->AddComponent<Turntable>();
    turntable->node = wheel;
    dialog->turntable = turntable;

    engine::Node* effect = LayoutKit::Box(panel, "Effect", {10, 10}, kCentre);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->Load("Particles/sparkle");
    dialog->eff = particles;

    auto* desc = LayoutKit::Label(panel, "Desc", "Spin the wheel once a day for free!", 30, P::kInk,
                                  {560, 50}, {0, -215});
    LayoutKit::LargeBody(desc);
    dialog->descTex = desc;
    // This button and the video one share the same place, and the video one starts hidden. Neither
    // gets a listener here; the dialog receives the buttons themselves.
    MButton* spin = LayoutKit::Button(panel, "BtnOrdinary", "SPIN", {300, 100}, "btn_green", {0, -330});
    dialog->ordinaryBtn = spin;
    MButton* ad = LayoutKit::Button(panel, "BtnAd", "", {320, 100}, "btn_orange", {0, -330});
    LayoutKit::Picture(ad->GetNode(), "Video", "icon_video", {64, 64}, {-90, 4})->raycastTarget = false;
    auto* adValue = LayoutKit::Label(ad->GetNode(), "Text", "SPIN", 34, P::kWhite, {200, 80}, {30, 2});
    adValue->SetBold(true);
    dialog->adValue = adValue;
    ad->GetNode()->SetActive(false);
    dialog->adBtn = ad;
    MButton* close = Bound(LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {290, 440}),
                           dialog, &TurntableDialog::ClickClose);
    dialog->closeBtn = close->GetNode();
    dialog->tfKeyDefault = spin->GetNode();
    return root;
}

// A day box: its picture follows its animation (to come, claimed, due today).
engine::SkeletonAnimation* DayBox(engine::Node* parent, int day, engine::Vec2 pos) {
    // The seventh box has its own picture and chest and is 320 wide instead of 150.
    const bool last = day == 7;
    const std::string look = last ? "signin_day7" : "signin_day";
    auto* picture =
        LayoutKit::Picture(parent, "Day" + std::to_string(day), look, {last ? 320.0f : 150.0f, 180}, pos);
    engine::Node* box = picture->GetNode();
    auto* label =
        LayoutKit::Label(box, "Name", "DAY " + std::to_string(day), 26, P::kWhite, {140, 40}, {0, 62});
    label->SetBold(true);
    // Shut until it is opened: then its reward ("ImageIco") shows instead.
    auto* shut = LayoutKit::Picture(box, "Closed", last ? "chest_gold_closed" : "chest_closed",
                                    last ? engine::Vec2{130, 116} : engine::Vec2{96, 86}, {0, -22});
    // The closed chest and the reward box below cover the same area, so exactly one of them should
    // be active; the chest is at first.
    shut->raycastTarget = false;
    engine::Node* ico = LayoutKit::Box(box, "ImageIco", {140, 120}, {0, -18});
    LayoutKit::Picture(ico, "Image", "prop0", {84, 84}, {0, 12})->raycastTarget = false;
    auto* amount = LayoutKit::Label(ico, "Text", "+0", 26, P::kInk, {140, 34}, {0, -40});
    amount->SetBold(true);
    ico->SetActive(false);
    // Without a transition the button leaves the box's picture alone, and the animation handler
    // below is what changes it.
    box->AddComponent<MButton>()->m_Transition = MButton::Transition::None;
    auto* skeleton = box->AddComponent<engine::SkeletonAnimation>();
    skeleton->Load("Skeletons/SignInBox");
    // The handler outlives this function, so it holds a handle to the picture and its own copy of
    // the look.
    engine::Handle<engine::Image> image(picture);
    skeleton->onStart = [image, look](engine::TrackEntry& entry) {
        engine::Image* i = image.Get();
        if (!i) return;
        const std::string_view name = entry.AnimationName();
        std::string sprite = look;
        // "idel2" gives the claimed picture for any day, and "idel1" keeps the box's own look. Any
        // other animation means today for days 1 to 6, while day 7 keeps "signin_day7". The names
        // are compared exactly as spelled here.
        if (name == "idel2")
            sprite = "signin_day_claimed";
        else if (name != "idel1" && look == "signin_day")
            sprite = "signin_day_today";
        i->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", sprite));
    };
    return skeleton;
}

std::shared_ptr<engine::Node> SignInDialogTemplate() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("SignInDialog", panel, {620, 900});
    auto* dialog = root->AddComponent<SignInDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "DAILY REWARD", 560);
    auto* desc = LayoutKit::Label(panel, "Desc", "Come back every day for a bigger reward!", 28, P::kInk,
                                  {540, 50}, {0, 330});
    LayoutKit::LargeBody(desc);
    constexpr float kColumns[] = {-170, 0, 170};
    // Two rows of three: day 5 gives column (5 - 1) % 3 = 1, so x = 0, and y = -10. The steps of
    // 170 and 200 leave 20 units between boxes of 150 by 180.
    for (int day = 1; day <= 6; ++day) {
        const float y = day <= 3 ? 190.0f : -10.0f;
        dialog->items.emplace_back(DayBox(panel, day, {kColumns[(day - 1) % 3], y}));
    }
    // Must come after the loop, so that items[day - 1] holds the box of that day for all seven.
    dialog->items.emplace_back(DayBox(panel, 7, {0, -210}));
    LayoutKit::Label(panel, "Tip", "Tap today's box to open it", 26, P::kAccent, {540, 40}, {0, -340})
        ->SetBold(true);
    // The first sign-in's guide, over the boxes: the line at the top, the hand on today's box.
    engine::Node* guide = LayoutKit::Box(panel, "Guide", {620, 900});
    // Lies at the same height as the description and covers it while the guide is shown. Neither
    // the plate nor the hand takes pointer hits, so a tap on the hand still reaches the box under
    // it.
    auto* plate = LayoutKit::Picture(guide, "Plate", "tooltip", {560, 90}, {0, 330});
    plate->raycastTarget = false;
    auto* line = LayoutKit::Label(guide, "Text", "", 28, P::kInk, {520, 80}, {0, 330});
    line->SetWrap(true);
    line->SetBold(true);
    LayoutKit::Picture(guide, "Hand", "tutorial_hand", {120, 120})->raycastTarget = false;
    guide->SetActive(false);
    dialog->guide = guide;
    // Created after the guide, so the button stays above it. Closing runs ClickLater here.
    Bound(LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {280, 420}), dialog,
          &SignInDialog::ClickLater);
    return root;
}

std::shared_ptr<engine::Node> GiftDialogTemplate() {
    engine::Node* panel = nullptr;
    auto root = DialogFrame::Build("GiftDialog", panel, {640, 900});
    auto* dialog = root->AddComponent<GiftDialog>();
    dialog->tfRoot = panel;
    DialogFrame::Title(panel, "STARTER BUNDLE", 580);
    LayoutKit::Picture(panel, "Pack", "gift_pack", {220, 220}, {0, 240})->raycastTarget = false;
    LayoutKit::Picture(panel, "Badge", "badge_burst", {104, 104}, {150, 310})->raycastTarget = false;
    // Finds the badge made on the line before by its name, so the two strings must stay the same.
    auto* once = LayoutKit::Label(panel->Find("Badge"), "Text", "ONCE", 20, P::kWhite, {72, 30});
    once->SetBold(true);
    once->SetBestFit(true);

    // One row per item of the bundle: its id, its icon and its x. The cells are 170 wide and 190
    // apart, so they leave gaps of 20 and span -275 to 275 inside the 640 panel.
    struct Good {
        PropID id;
        const char* icon;
        float x;
    } goods[] = {
        {PropID::Money, "prop0", -190}, {PropID::WordHint, "prop1", 0}, {PropID::BallHint, "prop2", 190}};
    for (const Good& good : goods) {
        auto* cellBg = LayoutKit::Picture(panel, std::string("Item") + good.icon, "panel_inner", {170, 170},
                                          {good.x, 20});
        cellBg->raycastTarget = false;
        engine::Node* cell = cellBg->GetNode();
        LayoutKit::Picture(cell, "Icon", good.icon, {84, 84}, {0, 22})->raycastTarget = false;
        auto* item = cell->AddComponent<GiftItem>();
        // Ties the cell to its prop; the icon is set separately from the same row, so both must
        // name the same one.
        item->pId = good.id;
        auto* num = LayoutKit::Label(cell, "Num", "x0", 34, P::kInk, {160, 44}, {0, -48});
        num->SetBold(true);
        item->numTex = num;
        dialog->items.emplace_back(item);
    }
    LayoutKit::Label(panel, "EndsIn", "OFFER ENDS IN", 24, P::kAccent, {400, 34}, {0, -120})->SetBold(true);
    auto* countdown = LayoutKit::Label(panel, "Countdown", "0d 00:00:00", 40, P::kInk, {400, 54}, {0, -165});
    countdown->SetBold(true);
    dialog->countdownTex = countdown;

    MButton* buy = Bound(LayoutKit::Button(panel, "BtnBuy", "", {300, 100}, "btn_green", {0, -300}), dialog,
                         &GiftDialog::Buy);
    // The button is made without a caption and gets its own label, so that the dialog can hold the
    // price text directly.
    auto* price = LayoutKit::Label(buy->GetNode(), "Text", "", 38, P::kWhite, {280, 90});
    price->SetBold(true);
    dialog->buyBtn = buy->GetNode();
    dialog->priceTex = price;
    // The returned button is dropped, as no field of this dialog takes it.
    Bound(LayoutKit::Button(panel, "BtnClose", "", {80, 88}, "btn_close", {290, 420}), dialog,
          &GiftDialog::CloseBtn);
    return root;
}

}  // namespace

// Each dialog class owns its key, and only the building functions are handed over here.
void DailyRewardLayouts::Register() {
    engine::Templates::Register(TurntableDialog::kTemplate, TurntableDialogTemplate);
    engine::Templates::Register(SignInDialog::kTemplate, SignInDialogTemplate);
    engine::Templates::Register(GiftDialog::kTemplate, GiftDialogTemplate);
}
