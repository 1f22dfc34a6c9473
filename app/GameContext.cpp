#include "app/GameContext.h"

#include "config/NotificationMessageCfg.h"
#include "economy/EconomyLayer.h"
#include "economy/inventory/PropMng.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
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
#include "startup/InitBaseData.h"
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
        NotificationMessageCfg::ResetForTests();
        Wordnik::ResetForTests();
        SDKADV::ResetForTests();
        SandboxAdNetwork::Instance().ResetForTests();
        SandboxStore::Instance().ResetForTests();
        SandboxNotificationService::Instance().ResetForTests();
        SandboxSurveyService::Instance().ResetForTests();
        DesktopNotifier::Instance().ResetForTests();
        NotificationMessageManager::ResetForTests();
        IAPManager::ResetForTests();
        InitBaseData::ResetForTests();
    }
    // Start-up's models, then the layers above start-up, which may register with them.
    auto& state = Install<GlobalState>();
    Install<DialogFactories>();
    Install<PropMng>();
    Install<MapsMgr>(&state.nCurMapId, &state.nMaxMapId);
    InstallEconomyLayer(*this);
    InstallWordplayLayer(*this);
    InstallLevelEditorLayer(*this);
    Layouts::RegisterAll();
}

GameContext::~GameContext() {
    // The scene and its tweens go while every model their callbacks may reach still exists.
    engine::Tweens::ResetForTests();
    engine::Runtime::Instance().ResetForTests();
    DestroyInstalled();
}
