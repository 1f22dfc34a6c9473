#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The loading screen: starts the menu music and switches to the map, whose loading drives
// the bar.
class LoadingMain : public engine::ComponentOf<LoadingMain> {
public:
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> infoTex;

    // The map's loading report: the bar shows `progress`, the text "loading..." + info + "%".
    void OnProgress(const std::string& info, float progress);

    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(bar);
        map.Remap(infoTex);
    }

protected:
    void Start() override;
};
