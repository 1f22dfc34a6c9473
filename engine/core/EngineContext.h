#pragma once

#include "engine/core/Context.h"

namespace engine {

// A context with the engine's systems and nothing of any game: what an engine test or tool
// runs on. The game's own context derives from it and installs its layers on top.
//
// Ending it destroys the scene first (every node and routine, while every system and every
// layer above still exists), then what the layers above installed, then the engine's
// systems, each in the reverse of the order it was installed in.
class EngineContext : public Context {
public:
    // Where the context keeps what a player's install would write: the user's folders (the
    // game itself) or memory only, with silent audio (tests, fuzzing, benchmarks).
    enum class Storage { UserFolders, InMemory };

    explicit EngineContext(Storage storage);
    ~EngineContext() override;

    Storage GetStorage() const { return storage_; }

private:
    Storage storage_;
};

}  // namespace engine
