#pragma once

#include "engine/core/EngineContext.h"

// The game's context: the engine's systems, then the platform's, the foundation's and the
// services' managers, then the loaded content and the game's models, constructed in that
// order and destroyed in reverse. The game makes one at start; each test makes a fresh one.
//
// Where a new feature's state goes: its model is a plain class in the feature's folder,
// installed here after the layers it uses (`Install<Model>()`), or by its folder's layer
// function (InstallFoundationLayer, InstallEconomyLayer, InstallWordplayLayer...), and reached
// through `engine::Context::Current().Get<Model>()`, or a `Global` accessor when the game's
// code names it there. Its views and controllers live in the same folder; its screen and
// dialog templates are registered in layouts/. A dialog that code below its folder opens is
// registered with start-up's DialogFactories by its layer function.
class GameContext : public engine::EngineContext {
public:
    explicit GameContext(Storage storage);
    ~GameContext() override;
};
