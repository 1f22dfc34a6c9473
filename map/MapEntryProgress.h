#pragma once

#include <functional>

#include "engine/core/Component.h"

// The map's entry loading bar on its first start: the progress rises with frame time and is
// reported to the screen manager each frame ("{0:F1}" of the percentage), then "100%" with 1,
// which completes the switch from the loading screen. `onDone` runs after that final report.
class MapEntryProgress : public engine::ComponentOf<MapEntryProgress> {
public:
    float progressValue = 0;
    bool bDone = false;
    std::function<void()> onDone;

protected:
    void Update() override;
};
