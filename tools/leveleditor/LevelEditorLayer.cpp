/*
 * Passes the context to the two installers whose per-context state the map editor and its draft
 * writer use.
 */
#include "tools/leveleditor/LevelEditorLayer.h"

#include "foundation/CurrentComponent.h"
#include "tools/leveleditor/MapPageEditor.h"
#include "tools/leveleditor/ShapeDataInputControl.h"

void InstallLevelEditorLayer(engine::Context& context) {
    CurrentComponent<MapPageEditor>::Install(context);
    ShapeDataInputControl::Install(context);
}
