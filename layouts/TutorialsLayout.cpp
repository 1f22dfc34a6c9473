/*
 * Assembles a screen's tutorial layer and loads its scripts. The order of the steps sets the
 * stacking: the dim mask comes first and the hint after it, so the text is drawn on top. Both
 * start hidden, and the control receives pointers to them together with the scripts, keyed by
 * nKey.
 */
#include "layouts/TutorialsLayout.h"

#include "config/TutorialScripts.h"
#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "layouts/LayoutKit.h"
#include "wordplay/TutorialsControl.h"
#include "wordplay/UGUINoviceGuideMask.h"

namespace {

// The dim layer's opacity as placed; the scripts fade it in and out.
constexpr float kDim = 0.62f;

}  // namespace

TutorialsControl* TutorialsLayout::Build(engine::Node* screen, std::string_view index) {
    engine::Node* layer = LayoutKit::Stretch(screen, "TutorialsObject");
    auto* tutorials = layer->AddComponent<TutorialsControl>();
    tutorials->tfRoot = screen;

    engine::Node* maskNode = LayoutKit::Stretch(layer, "Mask");
    auto* mask = maskNode->AddComponent<Novice::UGUINoviceGuideMask>();
    mask->color = {0, 0, 0, kDim};
    engine::Handle<TutorialsControl> handle(tutorials);
    maskNode->AddComponent<engine::Button>()->onClick.AddListener([handle] {
        if (TutorialsControl* t = handle.Get()) t->ClickNextStep();
    });
    maskNode->SetActive(false);
    tutorials->imgMask = mask;

    auto* hint = LayoutKit::Label(layer, "Hint", "", 40, LayoutKit::Palette::kWhite, {640, 140});
    hint->SetBold(true);
    // Taps on the hint fall through to the mask's button, which moves the script on.
    hint->raycastTarget = false;
    hint->GetNode()->SetActive(false);
    tutorials->textHint = hint;

    auto entries = TutorialScripts::ReadIndex(index);
    // An unreadable index is logged, not fatal: the caller still gets a complete layer, only
    // without scripts in dictConfigs.
    if (!entries) {
        engine::Log::Error("TutorialsLayout: " + entries.Error().Message());
        return tutorials;
    }
    for (const TutorialScripts::Entry& entry : entries.Value())
        tutorials->dictConfigs.Set(entry.nKey, engine::TextAsset::Load(entry.sScript));
    return tutorials;
}
