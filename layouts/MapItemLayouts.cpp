/*
 * Builders for the pieces placed on the map, each entered in the engine's template table under a
 * path. A builder makes a root node, puts pictures and behaviours on it, wires the pictures into
 * the behaviour's public fields, and returns the root, whose shared pointer owns the whole tree.
 * Register connects paths to builders, so it has to run before a path is asked for; the map scene,
 * for one, builds the level, chest and plot from here as its hidden originals.
 */
#include "layouts/MapItemLayouts.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LoadMgr.h"
#include "layouts/LayoutKit.h"
#include "map/Arrow.h"
#include "map/Chest.h"
#include "map/Flower.h"
#include "map/FlowerBody.h"
#include "map/Lv.h"
#include "widgets/MButton.h"

namespace {

constexpr const char* kLvAtlas = "UI/LvUI";

// Map items stand on the map's layout: anchored at the bottom of the map's centre line.
std::shared_ptr<engine::Node> Item(const char* name, engine::Vec2 size) {
    auto root = engine::Node::Create(name);
    root->SetAnchors({0.5f, 0}, {0.5f, 0});
    root->SetSizeDelta(size);
    return root;
}

std::shared_ptr<engine::Node> LvButton() {
    auto root = Item("Lv", {112, 124});
    auto* icon = root->AddComponent<engine::Image>();
    icon->sprite = LoadMgr::LoadAtlasSprite(kLvAtlas, "lv_locked");
    auto* button = root->AddComponent<MButton>();
    button->m_Transition = MButton::Transition::Press1;
    auto* lv = root->AddComponent<Lv>();
    lv->icon = icon;
    // Inside the circle's face: three-digit numbers shrink to fit it.
    auto* number =
        LayoutKit::Label(root.get(), "Value", "", 40, LayoutKit::Palette::kWhite, {76, 50}, {0, 6});
    number->SetBold(true);
    number->SetBestFit(true);
    // The button sits on the root, so the label and the badge give up raycasts; otherwise they
    // would take taps meant for it.
    number->raycastTarget = false;
    lv->value = number;
    auto* badge =
        LayoutKit::Picture(root.get(), "UnlockIcon", "lv_unlock_badge", {56, 56}, {40, 44}, kLvAtlas);
    badge->raycastTarget = false;
    // Lv gets the badge's node rather than its picture, so the badge is shown or hidden by
    // switching the node. It starts hidden.
    lv->unlockIcon = badge->GetNode();
    badge->GetNode()->SetActive(false);
    return root;
}

std::shared_ptr<engine::Node> ChestItem() {
    auto root = Item("Chest", {150, 134});
    auto* picture = root->AddComponent<engine::Image>();
    picture->sprite = LoadMgr::LoadAtlasSprite(kLvAtlas, "gift-1");
    root->AddComponent<MButton>();
    root->AddComponent<Chest>()->bg = picture;
    return root;
}

std::shared_ptr<engine::Node> FlowerPlot() {
    auto root = Item("Flower", {140, 72});
    auto* flower = root->AddComponent<Flower>();
    engine::Node* land = LayoutKit::Box(root.get(), "Land", {140, 72});
    auto* soil = land->AddComponent<engine::Image>();
    soil->sprite = LoadMgr::LoadSprite("Flowers/soil");
    soil->raycastTarget = false;
    // Soil picture and skeleton share the Land node, so whatever moves or hides Land affects both;
    // Flower reaches the skeleton through landAnim.
    auto* anim = land->AddComponent<engine::SkeletonAnimation>();
    anim->Load("Skeletons/FlowerLand");
    flower->landAnim = anim;
    return root;
}

// A plant: the skeleton's stand-in pictures on a rectangle that stands on its plot's soil.
std::shared_ptr<engine::Node> FlowerBodyOf(int kind) {
    // The number picks all the art: kind 3 gives node "Flower3", picture "Flowers/bud_3" and
    // skeleton "Skeletons/Flower3".
    const std::string k = std::to_string(kind);
    auto root = engine::Node::Create("Flower" + k);
    root->SetSizeDelta({100, 140});
    // The pivot lies 0.15 * 140 = 21 units above the bottom edge, so a position given to the body
    // places that point, and scaling grows the plant from there.
    root->SetPivot({0.5f, 0.15f});
    auto* picture = root->AddComponent<engine::Image>();
    picture->sprite = LoadMgr::LoadSprite("Flowers/bud_" + k);
    picture->raycastTarget = false;
    auto* skeleton = root->AddComponent<engine::SkeletonAnimation>();
    skeleton->Load("Skeletons/Flower" + k);
    auto* pop = root->AddComponent<engine::Animator>();
    pop->Load("Skeletons/FlowerBudShow");
    auto* body = root->AddComponent<FlowerBody>();
    body->anim = skeleton;
    body->animator = pop;
    body->image = picture;
    return root;
}

std::shared_ptr<engine::Node> Page(int n) {
    auto root = engine::Node::Create("page_" + std::to_string(n));
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* picture = root->AddComponent<engine::Image>();
    picture->sprite = LoadMgr::LoadSprite("MapBgs/page_" + std::to_string(n));
    picture->raycastTarget = false;
    return root;
}

std::shared_ptr<engine::Node> MarkerArrow() {
    // Small enough to point at the level without covering the next one along the trail.
    auto root = Item("Arrow", {60, 75});
    auto* picture = LayoutKit::Picture(root.get(), "Image", "map_arrow", {60, 75}, {}, kLvAtlas);
    picture->raycastTarget = false;
    // Arrow goes on the picture's node, not the root, so what it does to its own node leaves the
    // root's place on the map alone.
    picture->GetNode()->AddComponent<Arrow>();
    return root;
}

}  // namespace

void MapItemLayouts::Register() {
    engine::Templates::Register(kLv, LvButton);
    engine::Templates::Register(kChest, ChestItem);
    engine::Templates::Register(kFlower, FlowerPlot);
    engine::Templates::Register(kArrow, MarkerArrow);
    // Kinds and pages count from 1 and include the limit. The number is captured by value because
    // the builder is called after the loop variable is gone.
    for (int kind = 1; kind <= kFlowerKinds; ++kind)
        engine::Templates::Register("Flowers/Flower" + std::to_string(kind),
                                    [kind] { return FlowerBodyOf(kind); });
    for (int n = 1; n <= kPages; ++n)
        engine::Templates::Register("MapBgs/page_" + std::to_string(n), [n] { return Page(n); });
}
