#pragma once

namespace engine {
class Context;
}

// Installs the level screen's state into a game context, after the economy: the hook through
// which the lucky wheel tells the level menu whether a spin is offered.
void InstallWordplayLayer(engine::Context& context);
