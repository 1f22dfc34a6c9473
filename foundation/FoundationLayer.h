#pragma once

namespace engine {
class Context;
}

// Installs the foundation's state into a game context, after the engine's systems: the event
// bus, the debug log's switch, the picture caches, the motion recipes' top root, the screen
// manager, the audio manager's slot, the language, the curve buffer and the save layer's
// warning record. Each class reaches its state through the current context.
void InstallFoundationLayer(engine::Context& context);
