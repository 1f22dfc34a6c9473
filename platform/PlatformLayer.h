#pragma once

#include "engine/core/EngineContext.h"

// Installs the platform's state into a game context, after the engine's systems: the settings,
// the device, the event sinks (the user's events file, or memory only for Storage::InMemory),
// the desktop notifier and the sandbox notification, advert, store and survey services. Each
// class reaches its state through the current context.
void InstallPlatformLayer(engine::Context& context, engine::EngineContext::Storage storage);
