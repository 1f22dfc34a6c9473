#include "layouts/MapSceneLayout.h"

#include <string>

#include "config/TutorialScripts.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/KeyBindings.h"
#include "foundation/LoadMgr.h"
#include "layouts/LayoutKit.h"
#include "layouts/MapItemLayouts.h"
#include "layouts/TutorialsLayout.h"
#include "map/MapMain.h"
#include "map/MapRes.h"
#include "map/MapScroll.h"
#include "startup/Global.h"
#include "startup/InitGoldSet.h"
#include "widgets/MButton.h"
#include "wordplay/TutorialsControl.h"

namespace {

using P = LayoutKit::Palette;

constexpr const char* kLvAtlas = "UI/LvUI";

// A button of the map's own atlas.
MButton* MapButton(engine::Node* parent, const char* name, const char* sprite, engine::Vec2 pos) {
    engine::Image* face = LayoutKit::Picture(parent, name, sprite, {110, 120}, pos, kLvAtlas);
    auto* button = face->GetNode()->AddComponent<MButton>();
    button->m_Transition = MButton::Transition::Press1;
    return button;
}

// The scroll view of the map: pages and items in a vertically scrolled content, the selection
// arrow and circles among the items, the buttons to the neighbouring maps and back to the
// level to play, and the input shield over all of it.
MapScroll* BuildScroll(engine::Node* root) {
    engine::Node* view = LayoutKit::Stretch(root, "MapScroll");
    // Transparent, so that a drag anywhere on the map scrolls it.
    view->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    view->AddComponent<engine::RectMask2D>();
    auto* rect = view->AddComponent<engine::ScrollRect>();
    rect->horizontal = false;
    rect->movementType = engine::ScrollRect::MovementType::Clamped;
    rect->viewport = view;

    // The content's bottom-centre is the map's origin: spot x runs from the centre line and y
    // upwards from the bottom of the first page.
    engine::Node* content = view->AddChild("Content");
    content->SetAnchors({0.5f, 0}, {0.5f, 0});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({720, 1280});
    rect->content = content;
    engine::Node* pages = LayoutKit::Stretch(content, "Pages");
    engine::Node* items = LayoutKit::Stretch(content, "Items");
    engine::Node* bodies = LayoutKit::Stretch(content, "Bodies");
    // Pivoted on the content's bottom edge, so they cover it whatever height a map gives it.
    for (engine::Node* layer : {pages, items, bodies}) layer->SetPivot({0.5f, 0});
    // Inactive originals of the pooled items.
    engine::Node* originals = content->AddChild("Templates");
    originals->SetActive(false);

    auto* res = view->AddComponent<MapRes>();
    res->itemsNode = items;
    res->fBodyNode = bodies;
    auto original = [originals](const char* path) {
        std::shared_ptr<engine::Node> tree = engine::Templates::Build(path);
        if (tree) tree->SetParent(originals, false);
        return tree.get();
    };
    res->lvObj = original(MapItemLayouts::kLv);
    res->chestObj = original(MapItemLayouts::kChest);
    res->flowerObj = original(MapItemLayouts::kFlower);

    auto* scroll = view->AddComponent<MapScroll>();
    scroll->mapRes = res;
    scroll->sRect = rect;
    scroll->content = content;
    for (int i = 0; i < 3; ++i) scroll->bgs.emplace_back(pages->AddChild("Page" + std::to_string(i)));
    scroll->lvSprites = {LoadMgr::LoadAtlasSprite(kLvAtlas, "lv_passed"),
                         LoadMgr::LoadAtlasSprite(kLvAtlas, "lv_current"),
                         LoadMgr::LoadAtlasSprite(kLvAtlas, "lv_locked")};

    // Circles first among the items (beneath the levels); the arrow is brought to the front
    // whenever it moves.
    engine::Image* circles = LayoutKit::Picture(items, "Circles", "map_circles", {180, 72}, {}, kLvAtlas);
    circles->raycastTarget = false;
    circles->GetNode()->SetAnchors({0.5f, 0}, {0.5f, 0});
    circles->GetNode()->SetActive(false);
    scroll->circles = circles->GetNode();
    engine::Node* arrow = LayoutKit::Box(items, "Arrow", {80, 100});
    arrow->SetAnchors({0.5f, 0}, {0.5f, 0});
    LayoutKit::Picture(arrow, "Image", "map_arrow", {80, 100}, {}, kLvAtlas)->raycastTarget = false;
    arrow->SetActive(false);
    scroll->arrow = arrow;

    engine::Handle<MapScroll> self(scroll);
    rect->onValueChanged.AddListener([self](engine::Vec2 position) {
        if (MapScroll* s = self.Get()) s->ScrollValueChanged(position);
    });
    MButton* next = MapButton(root, "BtnNextMap", "btn_map_next", {-290, 470});
    next->onClick.AddListener([self](MButton*) {
        if (MapScroll* s = self.Get()) s->Next();
    });
    MButton* last = MapButton(root, "BtnLastMap", "btn_map_prev", {-290, -470});
    last->onClick.AddListener([self](MButton*) {
        if (MapScroll* s = self.Get()) s->Last();
    });
    MButton* origin = MapButton(root, "BtnOrigin", "btn_origin", {0, 0});
    origin->onClick.AddListener([self](MButton*) {
        if (MapScroll* s = self.Get()) s->Origin();
    });
    scroll->nextBtn = next->GetNode();
    scroll->lastBtn = last->GetNode();
    scroll->originBtn = origin->GetNode();

    engine::Node* shield = LayoutKit::Stretch(root, "MapMask");
    auto* mask = shield->AddComponent<engine::Image>();
    mask->color = {0, 0, 0, 0};
    mask->SetEnabled(false);
    scroll->mask = mask;
    return scroll;
}

// ---- the screen's controller and its buttons

// A round entrance button with its icon. Its default clip (not played by itself) is the
// entrance animation of its first reveal.
MButton* EntranceButton(engine::Node* parent, const char* name, const char* icon, const char* sprite,
                        engine::Vec2 pos) {
    MButton* button = LayoutKit::Button(parent, name, "", {112, 112}, sprite, pos);
    LayoutKit::Picture(button->GetNode(), "Image", icon, {72, 72})->raycastTarget = false;
    auto* clip = button->GetNode()->AddComponent<engine::Animation>();
    clip->playAutomatically = false;
    engine::AnimationClip enter;
    enter.name = "enter";
    enter.length = 0.5f;
    enter.motion.kind = engine::Motion::Kind::Pulse;
    enter.motion.amplitude = 0.3f;
    enter.motion.period = 0.5f;
    clip->AddClip(std::move(enter));
    clip->SetDefaultClip("enter");
    button->GetNode()->SetActive(false);
    return button;
}

// The harvest button: its picture tells ready from not ready, its icon ("Icon/Image") nods
// while the harvest is ready, and the box under it counts down to the next harvest.
MButton* HarvestButton(engine::Node* parent, MapMain* main, engine::Vec2 pos) {
    engine::Image* face = LayoutKit::Picture(parent, "BtnHarvest", "harvest_0", {128, 128}, pos, kLvAtlas);
    auto* button = face->GetNode()->AddComponent<MButton>();
    button->m_Transition = MButton::Transition::Press1;
    main->harvestBtn = face->GetNode();
    main->hBtnBgs = {LoadMgr::LoadAtlasSprite(kLvAtlas, "harvest_0"),
                     LoadMgr::LoadAtlasSprite(kLvAtlas, "harvest_1")};

    engine::Node* iconBox = LayoutKit::Box(face->GetNode(), "Icon", {80, 80}, {0, 6});
    auto* icon = LayoutKit::Picture(iconBox, "Image", "icon_harvest", {80, 80}, {}, kLvAtlas);
    icon->raycastTarget = false;
    auto* tips = icon->GetNode()->AddComponent<engine::Animation>();
    tips->playAutomatically = false;
    engine::AnimationClip ready;
    ready.name = "prop_tips";
    ready.length = 0.8f;
    ready.wrapMode = engine::WrapMode::Loop;
    ready.motion.kind = engine::Motion::Kind::Pulse;
    ready.motion.amplitude = 0.15f;
    ready.motion.period = 0.8f;
    tips->AddClip(std::move(ready));
    engine::AnimationClip stop;
    stop.name = "prop_tips_stop";
    stop.length = 0.05f;
    tips->AddClip(std::move(stop));

    auto* box = LayoutKit::Picture(face->GetNode(), "CountDown", "counter_pill", {170, 48}, {0, -84});
    box->raycastTarget = false;
    auto* text = LayoutKit::Label(box->GetNode(), "Text", "00:00:00", 28, P::kInk, {160, 44});
    text->SetBold(true);
    text->raycastTarget = false;
    main->countdown = text;
    main->cdObj = box->GetNode();
    box->GetNode()->SetActive(false);
    return button;
}

// MapMain on the screen's root, the start button with the level to play, the menu, the row of
// feature entrances and the harvest button.
void BuildMain(engine::Node* root) {
    auto* main = root->AddComponent<MapMain>();
    main->scroll = root->GetComponentInChildren<MapScroll>(true);
    engine::Handle<MapMain> self(main);
    auto bind = [self](MButton* button, void (MapMain::*handler)(MButton*)) {
        button->onClick.AddListener([self, handler](MButton* b) {
            if (MapMain* m = self.Get()) (m->*handler)(b);
        });
    };

    MButton* start = LayoutKit::Button(root, "BtnStart", "", {340, 120}, "btn_green", {0, -560});
    auto* caption = LayoutKit::Label(start->GetNode(), "Text", "Level 1", 46, P::kWhite, {320, 100}, {0, 4});
    caption->SetBold(true);
    caption->raycastTarget = false;
    main->currentLevel = caption;
    bind(start, &MapMain::ClickStartLevel);

    MButton* menu = LayoutKit::Button(root, "BtnMenu", "", {96, 96}, "btn_square_blue", {-300, 580});
    LayoutKit::Picture(menu->GetNode(), "Image", "icon_settings", {64, 64})->raycastTarget = false;
    bind(menu, &MapMain::Menu);
    // On a desktop: Enter plays the current level, Esc opens the menu.
    auto* keys = root->AddComponent<KeyBindings>();
    keys->Bind(SDLK_RETURN, start->GetNode());
    keys->Bind(SDLK_ESCAPE, menu->GetNode());

    // Right column: the entrances that come with progress.
    MButton* pig = EntranceButton(root, "BtnPig", "icon_pig", "btn_round_orange", {295, 450});
    // The pig's picture holds the skeleton that shines while the bank can be bought.
    pig->GetNode()->Find("Image")->AddComponent<engine::SkeletonAnimation>()->Load("Skeletons/PigBank");
    main->pigBtn = pig->GetNode();
    bind(pig, &MapMain::Pig);
    MButton* gift = EntranceButton(root, "BtnGift", "icon_gift", "btn_round_purple", {295, 320});
    // Under the button and inside the screen's right edge, days included ("1d 23:59:59").
    main->gCD = LayoutKit::Label(gift->GetNode(), "CountDown", "", 20, P::kWhite, {128, 30}, {-10, -66});
    main->gCD->SetBestFit(true);
    main->giftBtn = gift->GetNode();
    bind(gift, &MapMain::Gift);
    MButton* theme = EntranceButton(root, "BtnTheme", "icon_theme", "btn_round_green", {295, 190});
    main->themeBtn = theme->GetNode();
    bind(theme, &MapMain::Theme);
    MButton* store = EntranceButton(root, "BtnStore", "icon_store", "btn_round_blue", {295, 60});
    main->storeBtn = store->GetNode();
    bind(store, &MapMain::Store);

    // Left column, between the map switches.
    MButton* daily = EntranceButton(root, "BtnDaily", "icon_challenge", "btn_round_purple", {-295, 300});
    main->dailyBtn = daily->GetNode();
    bind(daily, &MapMain::Daily);
    MButton* wheel = EntranceButton(root, "BtnTurntable", "icon_wheel", "btn_round_orange", {-295, 170});
    main->turntableBtn = wheel->GetNode();
    bind(wheel, &MapMain::Turntable);

    bind(HarvestButton(root, main, {290, -330}), &MapMain::Harvest);

    // Over everything: the map's tutorials.
    main->pTutorialsCtrl = TutorialsLayout::Build(root, TutorialScripts::kMapSceneIndex);
}

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("MapScene");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    BuildScroll(root.get());
    // The gold counter, top right, where and as the level screen and the reward dialog show theirs.
    auto* gold = LayoutKit::Picture(root.get(), "Gold", "counter_pill", {200, 64}, {230, 600});
    LayoutKit::Picture(gold->GetNode(), "Coin", "gold", {56, 56}, {-72, 0});
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kWhite, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);
    // A tap on the gold counter opens the store.
    gold->GetNode()->AddComponent<engine::Button>()->onClick.AddListener(
        [] { Global::CreateStoreDialog(true); });
    BuildMain(root.get());
    return root;
}

}  // namespace

void MapSceneLayout::Register() {
    engine::Templates::Register("MapScene", Build);
}
