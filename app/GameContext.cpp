#include "app/GameContext.h"

#include "config/ContentSet.h"
#include "economy/EconomyLayer.h"
#include "economy/inventory/PropMng.h"
#include "foundation/FoundationLayer.h"
#include "layouts/Layouts.h"
#include "map/model/MapsMgr.h"
#include "platform/PlatformLayer.h"
#include "services/ServicesLayer.h"
#include "startup/DialogFactories.h"
#include "startup/GlobalState.h"
#include "startup/StartUpWorker.h"
#include "tools/leveleditor/LevelEditorLayer.h"
#include "wordplay/WordplayLayer.h"

GameContext::GameContext(Storage storage) : engine::EngineContext(storage) {
    InstallPlatformLayer(*this, storage);
    InstallFoundationLayer(*this);
    InstallServicesLayer(*this);
    // The loaded content first: every model may read it, and the level being played points
    // into it. Then start-up's models, then the layers above start-up, which may register with
    // them.
    Install<ContentSet>();
    auto& state = Install<GlobalState>();
    // Start-up's worker thread (the translation table); a context that ends stops and joins it.
    Install<StartUpWorker>();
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
