#include "app/GameContext.h"

#include "config/NotificationMessageCfg.h"
#include "economy/EconomyLayer.h"
#include "economy/inventory/PropMng.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "foundation/FoundationLayer.h"
#include "layouts/Layouts.h"
#include "map/model/MapsMgr.h"
#include "platform/PlatformLayer.h"
#include "services/ServicesLayer.h"
#include "startup/DialogFactories.h"
#include "startup/GlobalState.h"
#include "startup/InitBaseData.h"
#include "tools/leveleditor/LevelEditorLayer.h"
#include "wordplay/WordplayLayer.h"

GameContext::GameContext(Storage storage) : engine::EngineContext(storage) {
    InstallPlatformLayer(*this, storage);
    InstallFoundationLayer(*this);
    if (storage == Storage::InMemory) {
        NotificationMessageCfg::ResetForTests();
        InitBaseData::ResetForTests();
    }
    InstallServicesLayer(*this);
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
