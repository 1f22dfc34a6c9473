#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The map screen until the map itself arrives: shows the number of the level to play next
// and runs the entry loading bar that completes the switch from the loading screen.
class MapPreview : public engine::ComponentOf<MapPreview> {
public:
    engine::Handle<engine::Text> textLevel;

    void RemapRefs(const engine::RefMap& map) override { map.Remap(textLevel); }

protected:
    void OnEnable() override;
};
