#include "app/GameContext.h"

#include "config/ContentSet.h"
#include "economy/EconomyLayer.h"
#include "economy/inventory/PropMng.h"
#include "foundation/FoundationLayer.h"
#include "layouts/Layouts.h"
#include "map/model/MapsMgr.h"
#include "platform/DesktopNotifier.h"
#include "platform/Device.h"
#include "platform/EventSink.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxNotificationService.h"
#include "platform/SandboxStore.h"
#include "platform/SandboxSurveyService.h"
#include "platform/Settings.h"
#include "services/IAPManager.h"
#include "services/NotificationMessageManager.h"
#include "services/SDKADV.h"
#include "services/SDKAnalytics.h"
#include "services/SDKAttribution.h"
#include "services/Wordnik.h"
#include "startup/DialogFactories.h"
#include "startup/GlobalState.h"
#include "tools/leveleditor/LevelEditorLayer.h"
#include "wordplay/WordplayLayer.h"

GameContext::GameContext(Storage storage) : engine::EngineContext(storage) {
    InstallFoundationLayer(*this);
    if (storage == Storage::InMemory) {
        Device::ResetForTests();
        Settings::ResetForTests();
        // Memory only: nothing is written into the user's state folder.
        EventSink::ResetForTests();
        SDKAnalytics::ResetForTests();
        SDKAttribution::ResetForTests();
        Wordnik::ResetForTests();
        SDKADV::ResetForTests();
        SandboxAdNetwork::Instance().ResetForTests();
        SandboxStore::Instance().ResetForTests();
        SandboxNotificationService::Instance().ResetForTests();
        SandboxSurveyService::Instance().ResetForTests();
        DesktopNotifier::Instance().ResetForTests();
        NotificationMessageManager::ResetForTests();
        IAPManager::ResetForTests();
    }
    // The loaded content first: every model may read it, and the level being played points
    // into it. Then start-up's models, then the layers above start-up, which may register with
    // them.
    Install<ContentSet>();
    auto& state = Install<GlobalState>();
    Install<DialogFactories>();
    Install<PropMng>();
    Install<MapsMgr>(&state.nCurMapId, &state.nMaxMapId);
    InstallEconomyLayer(*this);
    InstallWordplayLayer(*this);
    InstallLevelEditorLayer(*this);
    Layouts::RegisterAll();
}

// The engine context's end destroys the scene and its tweens first, while every model their
// callbacks may reach still exists, then the models and layers, then the engine's systems.
GameContext::~GameContext() = default;
