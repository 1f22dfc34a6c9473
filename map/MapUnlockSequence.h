#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class Flower;
class MapScroll;

// The planting of a flower bed that has just become visible: the first bed of the shown map,
// in registration order, that was last recorded locked and is now growing has its plots
// planted one after the other from the lowest up, 0.1 s apart, behind the scroll's input
// shield. Only that one bed is planted, whatever other beds could be.
//
// It lives on the scroll's node (Of adds it there).
class MapUnlockSequence : public engine::ComponentOf<MapUnlockSequence> {
public:
    static constexpr float kPlantInterval = 0.1f;

    static MapUnlockSequence* Of(MapScroll* scroll);

    // `completed` runs at the end (at once when no bed is to be planted), then the shield goes
    // off.
    void Unlock(std::function<void()> completed);
    bool IsRunning() const { return running_; }

protected:
    // A screen left mid-way plants the rest at once and ends, so the shield never stays on.
    void OnDisable() override;

private:
    engine::Routine Plant();
    void PlantNext();
    void Finish();
    MapScroll* Scroll() const;

    bool running_ = false;
    int fId_ = 0;
    std::vector<engine::Handle<Flower>> plots_;
    std::size_t next_ = 0;
    std::function<void()> completed_;
};
