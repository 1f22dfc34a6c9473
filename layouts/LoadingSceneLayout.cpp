/*
 * Builds the loading screen's node tree and registers it under "LoadingScene". The decoration is
 * laid out by arithmetic on the tile index, so it looks scattered yet comes out the same each
 * time. The LoadingMain component on the root receives the bar's fill image and its label.
 */
#include "layouts/LoadingSceneLayout.h"

#include "engine/resources/Templates.h"
#include "layouts/LayoutKit.h"
#include "startup/LoadingMain.h"
#include "widgets/UIGradientColor.h"

namespace {

using P = LayoutKit::Palette;

std::shared_ptr<engine::Node> Build() {
    auto root = engine::Node::Create("LoadingScene");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});

    engine::Node* bg = LayoutKit::Stretch(root.get(), "Background");
    bg->AddComponent<engine::Image>();
    auto* gradient = bg->AddComponent<UIGradientColor>();
    gradient->gradient.keys = {{0, {0.99f, 0.80f, 0.55f, 1}}, {1, {0.45f, 0.72f, 0.93f, 1}}};

    // A few letter tiles tumbling down the title, as the balls will in the levels.
    const char* letters = "LETTERFALL";
    // The count must match the ten characters of the string, since each pass reads one of them.
    // The multipliers only scatter the tiles: x runs from -270 to 270, y from 330 to 402 and the
    // rotation from -15 to 15. Tile 3, for example, lands at x -90 and y 348, turned by -11.
    for (int i = 0; i < 10; ++i) {
        float x = -270.0f + 60.0f * static_cast<float>(i);
        float y = 330.0f + ((i * 37) % 5) * 18.0f;
        auto* tile = LayoutKit::Panel(root.get(), "Tile" + std::to_string(i), {54, 54},
                                      i % 2 ? P::kAccent : P::kBlue, {x, y});
        tile->GetNode()->SetLocalRotation(static_cast<float>((i * 53) % 31) - 15);
        LayoutKit::Label(tile->GetNode(), "Text", std::string(1, letters[i]), 34, P::kWhite, {54, 54})
            ->SetBold(true);
    }
    auto* title = LayoutKit::Label(root.get(), "Title", "Letterfall", 96, P::kInk, {680, 140}, {0, 170});
    title->SetBold(true);
    LayoutKit::Label(root.get(), "Subtitle", "Tap the balls. Spell the words.", 34, P::kInk, {680, 60},
                     {0, 80});

    // From the screen's own small sheet: the first frame must not wait for the game atlas.
    engine::Node* bar =
        LayoutKit::Picture(root.get(), "Bar", "bar_bg", {520, 44}, {0, -420}, "UI/Loading")->GetNode();
    auto* fill = LayoutKit::Picture(bar, "Fill", "bar_fill", {520, 44}, {}, "UI/Loading");
    // Set after Picture returns, because Picture switches a sprite with borders to Sliced, and
    // fillAmount is meant for the Filled type.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* info = LayoutKit::Label(bar, "Text", "loading...", 28, P::kInk, {520, 44}, {0, -50});
    auto* loading = root->AddComponent<LoadingMain>();
    loading->bar = fill;
    loading->infoTex = info;
    return root;
}

}  // namespace

void LoadingSceneLayout::Register() {
    engine::Templates::Register("LoadingScene", Build);
}
