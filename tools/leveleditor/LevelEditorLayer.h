#pragma once

namespace engine {
class Context;
}

// Installs the map authoring tool's state into a game context: the open editor's slot and the
// data folder its drafts are written under.
void InstallLevelEditorLayer(engine::Context& context);
