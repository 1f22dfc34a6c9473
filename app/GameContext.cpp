#include "app/GameContext.h"

#include "config/NotificationMessageCfg.h"
#include "economy/GiftsMgr.h"
#include "economy/PigBankData.h"
#include "economy/SignInMng.h"
#include "economy/StoreStartup.h"
#include "economy/TurntableMng.h"
#include "economy/inventory/PropMng.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMgr.h"
#include "foundation/DispatcherMgr.h"
#include "foundation/Lang.h"
#include "foundation/LoadMgr.h"
#include "foundation/MDebug.h"
#include "foundation/SceneMgr.h"
#include "foundation/TweenMgr.h"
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
#include "startup/GlobalState.h"
#include "startup/InitBaseData.h"

GameContext::GameContext(Storage storage) : engine::EngineContext(storage) {
    if (storage == Storage::InMemory) {
        DispatcherMgr::ResetForTests();
        MDebug::ResetForTests();
        SceneMgr::ResetForTests();
        LoadMgr::ResetForTests();
        TweenMgr::ResetForTests();
        AudioMgr::ResetForTests();
        Device::ResetForTests();
        Settings::ResetForTests();
        Lang::ResetForTests();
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
        StoreStartup::ResetForTests();
        PigBankData::ResetForTests();
        InitBaseData::ResetForTests();
    }
    auto& state = Install<GlobalState>();
    Install<PropMng>();
    Install<MapsMgr>(&state.nCurMapId, &state.nMaxMapId);
    // The daily rewards read the progress, the content and the inventory above.
    Install<TurntableMng>();
    Install<SignInMng>();
    Install<GiftsMgr>();
    Layouts::RegisterAll();
}

GameContext::~GameContext() {
    // The scene and its tweens go while every model their callbacks may reach still exists.
    engine::Tweens::ResetForTests();
    engine::Runtime::Instance().ResetForTests();
    DestroyInstalled();
}
