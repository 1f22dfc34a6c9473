#include "layouts/GameSceneLayout.h"
#include <functional>
#include <iterator>

#include "config/TutorialScripts.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/LargeText.h"
#include "foundation/LoadMgr.h"
#include "foundation/ParticleSystemControl.h"
#include "layouts/LayoutKit.h"
#include "layouts/TutorialsLayout.h"
#include "startup/Global.h"
#include "startup/InitGoldSet.h"
#include "widgets/GridLayoutCenter.h"
#include "widgets/MButton.h"
#include "wordplay/BallControl.h"
#include "wordplay/BallImage.h"
#include "wordplay/BannerSpace.h"
#include "wordplay/BonusWordsControl.h"
#include "wordplay/ColliderControl.h"
#include "wordplay/DownColliderControl.h"
#include "wordplay/GameMain.h"
#include "wordplay/Gravity.h"
#include "wordplay/InfoControl.h"
#include "wordplay/ItemBall.h"
#include "wordplay/ItemWord.h"
#include "wordplay/KeyTyping.h"
#include "wordplay/LetterGroupControl.h"
#include "wordplay/MenuControl.h"
#include "wordplay/TutorialsControl.h"
#include "wordplay/WindForce.h"

namespace {

using P = LayoutKit::Palette;

constexpr engine::Color kSlotColor{0.90f, 0.74f, 0.52f, 1};

// The field: balls pile on the floor between the walls, below the panel.
constexpr float kFieldHalfWidth = 350;
constexpr float kFloorY = -545;
// Sub-steps of the field's physics: at most 5 canvas units of travel per Box2D step, about a
// tenth of the smallest ball's radius; a stirred pile needs 2 to 4, a dropped ball 6.
constexpr float kBallTravelPerSubStep = 5 / engine::PhysicsWorld::kCanvasUnitsPerWorldUnit;
constexpr int kMostBallSubSteps = 8;

void StaticBox(engine::Node* parent, const char* name, engine::Vec2 size, engine::Vec2 pos) {
    engine::Node* n = LayoutKit::Box(parent, name, size, pos);
    n->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

// A trigger area of the field: it reports balls passing through and pushes nothing itself.
engine::Node* Zone(engine::Node* parent, const char* name, engine::Vec2 size, engine::Vec2 pos) {
    engine::Node* n = LayoutKit::Box(parent, name, size, pos);
    auto* area = n->AddComponent<engine::BoxCollider2D>();
    area->SetSize(size);
    area->SetIsTrigger(true);
    return n;
}

// The refresh stirs the pile in a loop: the floor zone rolls the bottom balls to the right,
// the wind along the right wall lifts them, their pull drifts them left, and the ceiling zone
// drops anything thrown too high back onto the pile. Returns the point the pull measures to.
engine::Node* BuildZones(engine::Node* field) {
    constexpr float kZoneBottom = 180;  // just under the word panel
    auto* floor = Zone(field, "DownCollider", {2 * kFieldHalfWidth, 110}, {0, kFloorY + 55})
                      ->AddComponent<DownColliderControl>();
    floor->duration = 6;

    constexpr float kWindWidth = 150;
    // Down to the floor: the ball the floor zone rolls into the corner is lifted too, instead of
    // staying wedged there under the rising column with the bottom row jammed behind it.
    constexpr float kWindBottom = kFloorY;
    constexpr float kWindTop = 100;
    auto* wind = Zone(field, "WindRight", {kWindWidth, kWindTop - kWindBottom},
                      {kFieldHalfWidth - kWindWidth / 2, (kWindTop + kWindBottom) / 2})
                     ->AddComponent<WindForce>();
    // Lifts a ball of mass 3 against the field's gravity (about 14.7 units/s²) and drifts
    // it towards the middle.
    wind->vSpeed = {-15, 80};
    wind->ForceTime = 1;
    wind->EndTime = 6;

    // Bands above the field, each sending an entering ball down again: a ball still pushed
    // upwards after the first band meets the next one; the last covers everything above.
    constexpr float kBandBottoms[] = {kZoneBottom, kZoneBottom + 70, kZoneBottom + 140, kZoneBottom + 1200};
    for (size_t i = 0; i + 1 < std::size(kBandBottoms); ++i) {
        const float bottom = kBandBottoms[i], top = kBandBottoms[i + 1];
        auto* band = Zone(field, "ColliderTop", {2 * kFieldHalfWidth, top - bottom}, {0, (bottom + top) / 2})
                         ->AddComponent<ColliderControl>();
        band->state = 2;
    }

    // Outside the left wall: the pull stays gentle (it grows as 1 / distance) and never
    // presses a ball into the wall.
    return LayoutKit::Box(field, "PullPoint", {10, 10}, {-kFieldHalfWidth - 250, 0});
}

InfoBase* BuildPanel(engine::Node* scene) {
    engine::Node* node = GameSceneLayout::PanelNode(scene);
    auto* info = node->AddComponent<InfoControl>();
    GameSceneLayout::FillPanel(node, info);
    info->textLevel = LayoutKit::Label(node, "Level", "", 28, P::kInk, {200, 40}, {-240, 140});

    // The rows fill the panel between its caption and its frame; each level's cells are
    // scaled to fit there.
    engine::Node* grid = LayoutKit::Box(node, "Grid", {640, 0}, {0, 110});
    grid->SetPivot({0.5f, 1});
    grid->AddChild("Content");
    info->pGridLayout = grid->AddComponent<GridLayoutCenter>();
    info->pGridLayout->spacing = {24, 12};
    info->fGridHeight = 272;

    // Rows are placed by their top-left corner, as the grid lays them out.
    engine::Node* rowNode = LayoutKit::Box(node, "Row", {0, 56});
    rowNode->SetPivot({0, 1});
    auto* row = rowNode->AddComponent<ItemWord>();
    row->tfLetter = rowNode->AddChild("Letters");
    auto* cellImage = LayoutKit::Picture(rowNode, "Cell", "letter_cell", {48, 56});
    cellImage->raycastTarget = false;
    // A warm slot that stands out from the cream panel; drawn whole, as a slot is hardly
    // larger than its picture's borders and slices would meet in a seam down its middle.
    cellImage->color = kSlotColor;
    cellImage->type = engine::Image::Type::Simple;
    engine::Node* cell = cellImage->GetNode();
    auto* letter = LayoutKit::Label(cell, "Text", "", 34, P::kInk, {48, 56});
    letter->SetBold(true);
    letter->GetNode()->AddComponent<LargeText>();
    letter->GetNode()->SetActive(false);
    cell->SetActive(false);
    row->tfCellLetter = cell;
    auto* bg = LayoutKit::Picture(rowNode, "Bg", "word_row", {0, 56});
    bg->GetNode()->AddComponent<engine::Button>();
    row->imgBg = bg;
    row->textWord = LayoutKit::Label(bg->GetNode(), "Word", "", 34, P::kInk, {0, 56});
    row->textWord->SetBold(true);
    row->textWord->SetBestFit(true);
    row->textWord->GetNode()->AddComponent<LargeText>();
    bg->GetNode()->SetActive(false);
    rowNode->SetActive(false);
    info->pCellItem = row;

    return info;
}

BallBase* BuildBoard(engine::Node* scene, const GameSceneLayout::ScreenKind& kind, InfoBase* info,
                     LetterGroupControl* preview, engine::Node* pullPoint) {
    // Balls drop from above the field (the board places them) onto the floor.
    engine::Node* node = LayoutKit::Box(scene, "BallCtrl", {700, 0}, {0, -300});
    BallBase* board = kind.addBoard(node, info);
    board->pLetterCtrl = preview;

    engine::Node* cell = LayoutKit::Box(node, "BallTemplate", {100, 100});
    cell->AddComponent<BallImage>()->sprite = LoadMgr::LoadAtlasSprite("UI/GameUI", "ball");
    cell->AddComponent<engine::Button>();
    auto* body = cell->AddComponent<engine::Rigidbody2D>();
    // Falls naturally and settles within about two seconds; the scene's sub-steps keep it
    // from sinking into the others when it flies.
    body->SetGravityScale(1.5f);
    // Heavy enough that the floor zone's kicks roll the bottom balls rather than fling them.
    body->SetMass(3);
    body->SetLinearDrag(0.1f);
    body->SetAngularDrag(0.05f);
    auto* collider = cell->AddComponent<engine::CircleCollider2D>();
    collider->SetFriction(0.4f);
    collider->SetBounciness(0.05f);
    auto* ball = cell->AddComponent<ItemBall>();
    ball->colliderCircle = collider;
    cell->AddComponent<Gravity>()->Body = pullPoint;
    auto* select = LayoutKit::Picture(cell, "ImgSelect", "purple-ball", {100, 100});
    select->raycastTarget = false;
    select->GetNode()->SetAnchors({0, 0}, {1, 1});
    select->GetNode()->SetSizeDelta({0, 0});
    // Selected is more than a colour: a dark ring between white edges, lifted by a shadow.
    auto* ring = select->GetNode()->AddChild("Ring")->AddComponent<engine::Image>();
    ring->sprite = LoadMgr::LoadSprite("UI/Cues/select_ring");
    ring->raycastTarget = false;
    ring->GetNode()->SetAnchors({0, 0}, {1, 1});
    ring->GetNode()->SetSizeDelta({16, 16});
    select->GetNode()->SetActive(false);
    ball->tfSelect = select->GetNode();
    ball->textLetter = LayoutKit::Label(cell, "Text", "", 44, P::kInk, {100, 100});
    ball->textLetter->SetBold(true);
    // The square inside the circle: however many letters a ball holds, they stay on it.
    ball->textLetter->GetNode()->SetAnchors({0.15f, 0.15f}, {0.85f, 0.85f});
    ball->textLetter->GetNode()->SetSizeDelta({0, 0});
    ball->textLetter->SetBestFit(true);
    ball->textLetter->GetNode()->AddComponent<LargeText>();
    auto* hint = LayoutKit::Picture(cell, "Hint", "ball_hint", {120, 120});
    hint->raycastTarget = false;
    hint->GetNode()->SetActive(false);
    ball->tfHint = hint->GetNode();
    cell->SetActive(false);
    board->pCellBall = ball;
    return board;
}

LetterGroupControl* BuildPreview(engine::Node* scene) {
    engine::Node* node = LayoutKit::Box(scene, "LetterGroup", {680, 80}, {0, 130});
    auto* preview = node->AddComponent<LetterGroupControl>();
    auto* word = LayoutKit::Picture(node, "Word", "preview_box", {0, 80});
    word->raycastTarget = false;
    preview->tfWord = word->GetNode();
    preview->textWord = LayoutKit::Label(word->GetNode(), "Text", "", 60, P::kWhite, {0, 80});
    preview->textWord->SetBold(true);
    // The pill is one font size wide per letter; its text stays clear of the rounded ends and
    // shrinks for wide letters.
    preview->textWord->GetNode()->SetAnchors({0, 0}, {1, 1});
    preview->textWord->GetNode()->SetSizeDelta({-44, -8});
    preview->textWord->SetBestFit(true);
    return preview;
}

void BuildCounters(engine::Node* scene, MenuControl* menu) {
    auto* gold = LayoutKit::Picture(scene, "BtnMoney", "counter_pill", {200, 64}, {230, 600});
    // "Image": where the coins of a reward land.
    LayoutKit::Picture(gold->GetNode(), "Image", "gold", {56, 56}, {-72, 0});
    menu->tfMoney = gold->GetNode();
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kWhite, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);

    // The bonus-word jar below the floor, its count on a badge and its bar under it, all on
    // screen.
    auto* storageFace = LayoutKit::Picture(scene, "WordStorage", "icon_bonus", {80, 80}, {-300, -578});
    auto* storage = storageFace->GetNode()->AddComponent<BonusWordsControl>();
    auto* countBadge =
        LayoutKit::Picture(storageFace->GetNode(), "CountBadge", "badge_count", {40, 40}, {34, 26});
    countBadge->raycastTarget = false;
    storage->textCount =
        LayoutKit::Label(storageFace->GetNode(), "Count", "", 24, P::kWhite, {40, 36}, {34, 26});
    storage->textCount->SetBold(true);
    storage->textCount->SetBestFit(true);
    auto* track = LayoutKit::Picture(storageFace->GetNode(), "SliderTrack", "bar_bg", {84, 14}, {0, -48});
    track->raycastTarget = false;
    auto* slider = LayoutKit::Picture(storageFace->GetNode(), "Slider", "bar_fill", {80, 10}, {0, -48});
    slider->type = engine::Image::Type::Filled;
    slider->fillMethod = engine::Image::FillMethod::Horizontal;
    slider->raycastTarget = false;
    storage->imgSlider = slider;
    engine::Node* anim = storageFace->GetNode()->AddChild("Anim");
    anim->SetActive(false);
    storage->anim = anim;
    engine::Handle<BonusWordsControl> storageHandle(storage);
    storageFace->GetNode()->AddComponent<engine::Button>()->onClick.AddListener([storageHandle] {
        if (BonusWordsControl* s = storageHandle.Get()) s->ClickWordStorage();
    });
    menu->pWordStorageCtrl = storage;
    menu->tfBtnMenu = LayoutKit::Picture(scene, "BtnMenu", "icon_settings", {72, 72}, {-300, 600})->GetNode();
}

// One prop button: a round face with its icon, a price tag ("ImageGold") shown while the
// player holds none of the prop, and a count badge ("ImageNumber") otherwise. The container
// is what a tutorial unlocks; the face inside is what bounces.
engine::Button* PropButton(engine::Node* layer, const char* name, const char* icon, float x,
                           std::function<void()> onClick, bool priced) {
    engine::Node* slot = LayoutKit::Box(layer, name, {88, 88}, {x, 0});
    auto* face = LayoutKit::Picture(slot, "Btn", "btn_round_orange", {80, 86});
    auto* button = face->GetNode()->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    LayoutKit::Picture(face->GetNode(), "Icon", icon, {58, 58}, {0, 6})->raycastTarget = false;
    if (priced) {
        // Light figures on the dark tag, inside the button's face.
        auto* tag = LayoutKit::Picture(face->GetNode(), "ImageGold", "price_tag", {70, 30}, {0, -28});
        tag->raycastTarget = false;
        auto* price = LayoutKit::Label(tag->GetNode(), "Text", "", 22, P::kWhite, {62, 28});
        price->SetBold(true);
        price->SetBestFit(true);
        auto* badge = LayoutKit::Picture(face->GetNode(), "ImageNumber", "badge_count", {34, 34}, {30, 32});
        badge->raycastTarget = false;
        LayoutKit::Label(badge->GetNode(), "Text", "", 22, P::kWhite, {34, 34})->SetBold(true);
        badge->GetNode()->SetActive(false);
    }
    // Shown once the feature is unlocked.
    slot->SetActive(false);
    return button;
}

// The prop buttons below the floor, beside the bonus-word counter, and the lucky-wheel
// shortcut that pops up above them.
void BuildPropButtons(engine::Node* scene, MenuControl* menu, InfoBase* info) {
    engine::Node* layer = LayoutKit::Box(scene, "PropLayer", {720, 100}, {0, -592});
    engine::Handle<MenuControl> m(menu);
    auto call = [m](void (MenuControl::*click)()) {
        return [m, click] {
            if (MenuControl* c = m.Get()) (c->*click)();
        };
    };
    menu->btnBtnHintWord =
        PropButton(layer, "ButtonHintWord", "prop2_0", 112, call(&MenuControl::ClickPropHintWord), true);
    menu->btnBtnHintBall =
        PropButton(layer, "ButtonHintBall", "prop1_0", 204, call(&MenuControl::ClickPropHintBall), true);
    PropButton(layer, "ButtonRefresh", "icon_refresh", 300, call(&MenuControl::ClickPropRefresh), false);
    menu->nHintWordPrice = 30;
    menu->nHintBallPrice = 60;
    menu->tfPropBtnLayer = layer;
    info->tfPropBtnLayer = layer;

    auto* luckFace = LayoutKit::Picture(scene, "BtnGetLuck", "btn_round_purple", {96, 104}, {300, -470});
    auto* luck = luckFace->GetNode()->AddComponent<MButton>();
    luck->onClick.AddListener([m](MButton* b) {
        if (MenuControl* c = m.Get()) c->ClickTurntable(b);
    });
    LayoutKit::Picture(luckFace->GetNode(), "Image", "icon_wheel", {70, 70})->raycastTarget = false;
    menu->btnGetLuck = luck;

    // A tap on the gold counter opens the store.
    if (engine::Node* money = scene->Find("BtnMoney"))
        money->AddComponent<engine::Button>()->onClick.AddListener([] { Global::CreateStoreDialog(true); });
    if (engine::Node* menuButton = scene->Find("BtnMenu")) {
        menuButton->AddComponent<engine::Button>()->onClick.AddListener(call(&MenuControl::ClickMenu));
    }
}

}  // namespace

engine::Node* GameSceneLayout::PanelNode(engine::Node* scene) {
    // Below the gold counter and the menu button, which sit in the top corners.
    return LayoutKit::Box(scene, "Info", {680, 360}, {0, 380});
}

void GameSceneLayout::FillPanel(engine::Node* node, InfoBase* info) {
    info->canvasGroup = node->AddComponent<engine::CanvasGroup>();
    LayoutKit::Picture(node, "Board", "panel", {680, 360});
    info->textTitle = LayoutKit::Label(node, "Title", "", 34, P::kInk, {600, 50}, {0, 140});
    info->textTitle->SetBold(true);

    auto* praise = LayoutKit::Picture(node, "Praise", "rword1", {300, 110}, {0, -250});
    praise->raycastTarget = false;
    praise->preserveAspect = true;
    praise->GetNode()->AddChild("text_lizi_eff")->SetActive(false);
    praise->GetNode()->SetActive(false);
    info->imgRewardWord = praise;

    // The puff where a found word's ball was: a glow that swells and fades while its
    // particles run, then goes with them.
    engine::Node* burst = node->AddChild("Burst");
    burst->AddComponent<engine::CanvasGroup>();
    auto* glow = LayoutKit::Picture(burst, "Glow", "sparkle", {140, 140});
    glow->raycastTarget = false;
    burst->AddComponent<engine::ParticleSystem>()->Load("Particles/sparkle");
    info->pCellParticleCtrl = burst->AddComponent<ParticleSystemControl>();
    info->pCellParticleCtrl->bDestroySelf = true;
    burst->SetActive(false);
}

std::shared_ptr<engine::Node> GameSceneLayout::BuildScreen(const char* name, const ScreenKind& kind) {
    auto root = engine::Node::Create(name);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    // A ball thrown about meets the others a little way in rather than deep inside them.
    root->AddComponent<engine::PhysicsScene>()->SetSubStepping(kBallTravelPerSubStep, kMostBallSubSteps);
    GameBase* game = kind.addController(root.get());

    engine::Node* bg = LayoutKit::Stretch(root.get(), "Background");
    auto* background = bg->AddComponent<engine::RawImage>();
    if (auto sprite = LoadMgr::LoadSprite("Background/Theme1")) background->texture = sprite->texture;
    game->imgBackground = background;
    engine::Node* mask = LayoutKit::Stretch(root.get(), "MaskBG");
    auto* dim = mask->AddComponent<engine::RawImage>();
    dim->color = {0, 0, 0, 0.25f};
    dim->raycastTarget = false;
    game->imgMaskBG = dim;

    // The field: floor and walls the balls pile against.
    engine::Node* field = root->AddChild("Field");
    // Thick, so that a squeezed pile cannot push a ball through them.
    constexpr float kThickness = 300;
    StaticBox(field, "Floor", {2 * (kFieldHalfWidth + kThickness), kThickness},
              {0, kFloorY - kThickness / 2});
    StaticBox(field, "WallLeft", {kThickness, 2400}, {-kFieldHalfWidth - kThickness / 2, 500});
    StaticBox(field, "WallRight", {kThickness, 2400}, {kFieldHalfWidth + kThickness / 2, 500});
    engine::Node* pullPoint = BuildZones(field);

    InfoBase* info = kind.buildPanel(root.get(), game);
    LetterGroupControl* preview = BuildPreview(root.get());
    game->pBallCtrl = engine::Handle<BallBase>(BuildBoard(root.get(), kind, info, preview, pullPoint));
    // A soft backdrop behind the pile, faded in with each level.
    auto* backdrop = LayoutKit::Picture(root.get(), "ColliderBG", "panel_inner", {2 * kFieldHalfWidth, 560},
                                        {0, kFloorY + 280});
    backdrop->color.a = 0.35f;
    backdrop->raycastTarget = false;
    backdrop->GetNode()->SetAsFirstSibling();
    if (engine::Node* bgNode = root->Find("Background")) bgNode->SetAsFirstSibling();
    auto* menu = root->AddComponent<MenuControl>();
    menu->imgColliderBG = backdrop;
    menu->tfPropBtnLayer = info->tfPropBtnLayer;
    game->pMenuCtrl = menu;
    BuildCounters(root.get(), menu);
    BuildPropButtons(root.get(), menu, info);
    // The panel is drawn over the field: balls drop from behind it, and the letters of a found
    // word fly above the pile into their slots.
    info->GetNode()->SetAsLastSibling();
    // The prop buttons too: a hinted letter flies from its button up into the panel.
    for (const char* onTop : {"PropLayer", "BtnMoney", "BtnMenu"})
        if (engine::Node* n = root->Find(onTop)) n->SetAsLastSibling();
    // Keyboard play, and its one-line hint under the preview once a keyboard was used.
    auto* typing = root->AddComponent<KeyTyping>();
    typing->pBoard = game->pBallCtrl;
    typing->tfBtnMenu = menu->tfBtnMenu;
    typing->textHint = LayoutKit::Label(root.get(), "KeyHint", "", 24, P::kInk, {700, 36}, {0, 70});
    typing->textHint->raycastTarget = false;
    // One line on any screen: it shrinks rather than wraps.
    typing->textHint->SetWrap(false);
    typing->textHint->SetBestFit(true);
    typing->textHint->GetNode()->SetActive(false);
    game->textTitle = LayoutKit::Label(root.get(), "LevelTitle", "", 64, P::kInk, {680, 100}, {0, 0});
    game->textTitle->SetBold(true);
    game->textTitle->GetNode()->SetActive(false);
    // The advert banner at the bottom never covers the field or its buttons: they stand higher
    // while it shows. The ceiling bands stay under the panel, so the field is shorter then.
    auto* space = root->AddComponent<BannerSpace>();
    for (auto& part : field->Children())
        if (part->Name() != "ColliderTop") space->ltLifted.emplace_back(part.get());
    space->ltLifted.emplace_back(game->pBallCtrl->GetNode());
    space->ltLifted.emplace_back(backdrop->GetNode());
    space->pMenuCtrl = menu;
    // Over everything: the tutorials dim the screen and lift what they teach.
    if (kind.tutorials)
        game->pTutorialsCtrl = TutorialsLayout::Build(root.get(), TutorialScripts::kGameSceneIndex);
    return root;
}

namespace {

std::shared_ptr<engine::Node> Build() {
    GameSceneLayout::ScreenKind kind;
    kind.addController = [](engine::Node* root) -> GameBase* { return root->AddComponent<GameMain>(); };
    kind.buildPanel = [](engine::Node* scene, GameBase* game) -> InfoBase* {
        InfoBase* info = BuildPanel(scene);
        static_cast<GameMain*>(game)->pInfoCtrl = static_cast<InfoControl*>(info);
        return info;
    };
    kind.addBoard = [](engine::Node* node, InfoBase* info) -> BallBase* {
        auto* board = node->AddComponent<BallControl>();
        board->pInfoCtrl = static_cast<InfoControl*>(info);
        return board;
    };
    kind.tutorials = true;
    return GameSceneLayout::BuildScreen("GameScene", kind);
}

}  // namespace

// The glow that trails a hinted letter on its flight into the panel.
std::shared_ptr<engine::Node> BuildTrail() {
    auto root = engine::Node::Create("Trailing");
    auto* glow = LayoutKit::Picture(root.get(), "Glow", "sparkle", {96, 96});
    glow->raycastTarget = false;
    glow->color.a = 0.5f;  // the letter must still read through it
    engine::Tweens::Rotate(glow->GetNode(), 360, 1).SetEase(engine::Ease::Linear).SetLoops(-1);
    return root;
}

void GameSceneLayout::Register() {
    engine::Templates::Register("GameScene", Build);
    engine::Templates::Register("Skeletons/Trailing", BuildTrail);
}
