#include "layouts/MapSceneLayout.h"

#include <cmath>

#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "foundation/LoadMgr.h"
#include "layouts/LayoutKit.h"
#include "map/MapEntryProgress.h"
#include "map/MapPreview.h"
#include "startup/Global.h"
#include "startup/InitGoldSet.h"

namespace {

using P = LayoutKit::Palette;

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("MapScene");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    engine::Node* bg = LayoutKit::Stretch(root.get(), "Background");
    bg->AddComponent<engine::Image>()->sprite = LoadMgr::LoadSprite("MapBgs/page_1");

    // Level spots on the page's trail (x = 360 - 170 sin(2 pi y / 1280) in pixels from the
    // top-left), the next one highlighted.
    for (int i = 0; i < 5; ++i) {
        float y = -540.0f + 190.0f * static_cast<float>(i);
        float x = -170.0f * std::sin(2 * 3.14159265f * (640.0f - y) / 1280.0f);
        LayoutKit::Picture(root.get(), "Spot" + std::to_string(i), i == 0 ? "lv_current" : "lv_locked",
                           {112, 124}, {x, y}, "UI/LvUI");
    }
    auto* preview = root->AddComponent<MapPreview>();
    auto* card = LayoutKit::Picture(root.get(), "Card", "panel", {460, 220}, {0, 380});
    preview->textLevel = LayoutKit::Label(card->GetNode(), "TextLevel", "", 64, P::kInk, {440, 110}, {0, 30});
    preview->textLevel->SetBold(true);
    LayoutKit::Label(card->GetNode(), "TextHint", "is waiting for you", 32, P::kInk, {440, 60}, {0, -50});
    // The gold counter, top right.
    auto* gold = LayoutKit::Picture(root.get(), "Gold", "counter_pill", {200, 64}, {230, 580});
    LayoutKit::Picture(gold->GetNode(), "Coin", "gold", {56, 56}, {-72, 0});
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kInk, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);
    // A tap on the gold counter opens the store.
    gold->GetNode()->AddComponent<engine::Button>()->onClick.AddListener(
        [] { Global::CreateStoreDialog(true); });
    root->AddComponent<MapEntryProgress>();
    return root;
}

}  // namespace

void MapSceneLayout::Register() {
    engine::Templates::Register("MapScene", Build);
}
