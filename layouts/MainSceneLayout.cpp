#include "layouts/MainSceneLayout.h"

#include <string>
#include <utility>

#include "economy/StoreStartup.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Templates.h"
#include "foundation/AudioMgr.h"
#include "foundation/DialogKeys.h"
#include "layouts/LayoutKit.h"
#include "services/IAPManager.h"
#include "services/NotificationMessageManager.h"
#include "services/SDKADV.h"
#include "services/SDKSurveyWall.h"
#include "startup/Global.h"
#include "startup/InitBaseData.h"
#include "startup/InitManager.h"
#include "widgets/HoverHighlight.h"
#include "widgets/MButton.h"

namespace {

std::shared_ptr<engine::Node> Build() {
    auto canvas = engine::Node::Create("MainCanvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    engine::Node* save = LayoutKit::Stretch(canvas.get(), "SaveNode");
    save->SetActive(false);
    auto* init = canvas->AddComponent<InitManager>();
    init->tfSaveNode = save;
    init->tfMainRoot = LayoutKit::Stretch(canvas.get(), "MainRoot");
    init->tfTopRoot = LayoutKit::Stretch(canvas.get(), "TopRoot");
    init->sLoadScene = "LoadingScene";
    // Above everything: the frame around what a click at the mouse would press.
    engine::Node* hover = LayoutKit::Stretch(canvas.get(), "HoverLayer");
    auto* highlight = hover->AddComponent<HoverHighlight>();
    auto* frame = LayoutKit::Picture(hover, "Frame", "frame_select", {100, 100});
    frame->raycastTarget = false;
    frame->color = {1, 1, 1, 0.9f};
    frame->GetNode()->SetActive(false);
    highlight->imgFrame = frame;

    // The sound table: every music and effect the game plays, with its volume.
    auto* audio = canvas->AddComponent<AudioMgr>();
    const std::pair<const char*, float> sounds[] = {
        {"music_001", 0.6f},      {"music_002", 0.6f}, {"button", 1},      {"ball_select", 1},
        {"ball_select_max", 1},   {"words", 1},        {"hint_item", 1},   {"victory", 1},
        {"get_reward", 1},        {"flower_reap", 1},  {"flower_gold", 1}, {"turntable", 1},
        {"store_buy_success", 1},
    };
    for (auto& [name, volume] : sounds)
        audio->audioInfos.Set(name, AudioInfo{engine::AudioClip::Load(std::string("Audio/") + name), volume});

    // Enter and Esc go to the top dialog first, whatever screen is shown.
    canvas->AddComponent<DialogKeys>();
    canvas->AddComponent<InitBaseData>();
    // The outside services live as long as the first screen; the store starts after the
    // content is loaded and the first-day flags are known.
    canvas->AddComponent<SDKADV>();
    canvas->AddComponent<IAPManager>();
    canvas->AddComponent<StoreStartup>();
    // Reminders are scheduled while the game is in the background, for the whole run.
    canvas->AddComponent<NotificationMessageManager>()->ltNotifications = &Global::ltNotifications();
    // The survey wall has no place in the game's screens: a test button above them all, shown
    // only when the settings ask for it, opens it.
    MButton* surveyTest =
        LayoutKit::Button(canvas.get(), "BtnSurveyTest", "Survey", {170, 70}, "btn_green", {-255, 400});
    surveyTest->GetNode()->SetActive(false);
    auto* survey = canvas->AddComponent<SDKSurveyWall>();
    survey->testButton = surveyTest->GetNode();
    engine::Handle<SDKSurveyWall> wall(survey);
    surveyTest->onClick.AddListener([wall](MButton*) {
        if (auto* w = wall.Get()) w->ClickTestButton();
    });
    return canvas;
}

}  // namespace

void MainSceneLayout::Register() {
    engine::Templates::Register("Main", Build);
}
