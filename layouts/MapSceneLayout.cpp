#include "layouts/MapSceneLayout.h"

#include "engine/resources/Templates.h"
#include "layouts/LayoutKit.h"
#include "map/MapEntryProgress.h"
#include "map/MapPreview.h"
#include "startup/InitGoldSet.h"
#include "widgets/UIGradientColor.h"

namespace {

using P = LayoutKit::Palette;

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("MapScene");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    engine::Node* bg = LayoutKit::Stretch(root.get(), "Background");
    bg->AddComponent<engine::Image>();
    bg->AddComponent<UIGradientColor>()->gradient.keys = {{0, {0.55f, 0.80f, 0.45f, 1}},
                                                          {1, {0.62f, 0.86f, 0.98f, 1}}};

    // A winding row of level spots, the next one highlighted.
    for (int i = 0; i < 5; ++i) {
        float x = (i % 2 ? 120.0f : -120.0f);
        float y = -540.0f + 200.0f * static_cast<float>(i);
        LayoutKit::Panel(root.get(), "Spot" + std::to_string(i), {110, 110}, i == 0 ? P::kAccent : P::kPanel,
                         {x, y});
    }
    auto* preview = root->AddComponent<MapPreview>();
    auto* card = LayoutKit::Panel(root.get(), "Card", {460, 200}, P::kPanel, {0, 380});
    preview->textLevel = LayoutKit::Label(card->GetNode(), "TextLevel", "", 64, P::kInk, {440, 110}, {0, 30});
    preview->textLevel->SetBold(true);
    LayoutKit::Label(card->GetNode(), "TextHint", "is waiting for you", 32, P::kInk, {440, 60}, {0, -50});
    // The gold counter, top right.
    auto* gold = LayoutKit::Panel(root.get(), "Gold", {200, 64}, P::kPanel, {230, 580});
    LayoutKit::Panel(gold->GetNode(), "Coin", {44, 44}, {0.98f, 0.78f, 0.20f, 1}, {-70, 0});
    auto* counter = gold->GetNode()->AddComponent<InitGoldSet>();
    counter->textGold = LayoutKit::Label(gold->GetNode(), "Text", "", 34, P::kInk, {130, 60}, {25, 0});
    counter->textGold->SetBold(true);
    root->AddComponent<MapEntryProgress>();
    return root;
}

}  // namespace

void MapSceneLayout::Register() {
    engine::Templates::Register("MapScene", Build);
}
