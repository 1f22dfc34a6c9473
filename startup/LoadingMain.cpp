/*
 * Hands over from the loading screen to the map. Start asks the scene manager for MapScene and
 * passes a callback; each progress report comes back through it to OnProgress, which draws it and,
 * at full progress, hides the bar and sends the start events.
 */
#include "startup/LoadingMain.h"

#include "engine/core/Node.h"
#include "foundation/AudioMgr.h"
#include "foundation/SceneMgr.h"
#include "services/AnalyticsEvents.h"
#include "services/AttributionEvents.h"
#include "startup/Global.h"

void LoadingMain::Start() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayMusic("music_001");
    AnalyticsEvents::StartBeginGame(Global::bFirstDay());
    Global::bFromLoadingSceneEnter() = true;
    // The callback may outlive this screen, so it holds a handle and drops reports once the screen
    // is gone.
    engine::Handle<LoadingMain> self(this);
    SceneMgr::LoadScene(
        "MapScene", true,
        [self](const std::string& info, float progress) {
            if (LoadingMain* loading = self.Get()) loading->OnProgress(info, progress);
        },
        1);
}

void LoadingMain::OnProgress(const std::string& info, float progress) {
    if (engine::Image* image = bar.Get()) image->fillAmount = progress;
    if (engine::Text* text = infoTex.Get()) text->SetText("loading..." + info + "%");
    if (progress >= 1) {
        // The bar's parent is hidden, so whatever else sits under that node disappears with it.
        if (engine::Image* image = bar.Get())
            if (engine::Node* parent = image->GetNode()->Parent()) parent->SetActive(false);
        AttributionEvents::GameStartFirstdayPlay();
        AnalyticsEvents::LevelClick(Global::nCurLevel(), Global::bFirstLogin(), Global::bFirstDay());
    }
}
