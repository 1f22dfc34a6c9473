#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class MenuControl;

// Keeps the level screen's lower part out from under the advert banner: while the banner
// shows, the play field with its balls, its backdrop and the menu's bottom row (prop buttons,
// bonus-word counter, lucky-wheel shortcut) stand higher by the banner's height, so the
// banner never covers the jar, a prop button or a ball; they come back down when it hides.
class BannerSpace : public engine::ComponentOf<BannerSpace> {
public:
    // Moved up as they are (the field's floor, walls and zones, the board, the backdrop).
    std::vector<engine::Handle<engine::Node>> ltLifted;
    // Its bottom row is moved with its resting places.
    engine::Handle<MenuControl> pMenuCtrl;
    // The lift applied now, in canvas units.
    float fLift = 0;
    // Clearance above the banner: the bonus-word jar reaches a little below the prop row.
    static constexpr float kClearance = 10;

    // Moves everything to stand `lift` above its place without the banner.
    void SetLift(float lift);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    // Follows the banner: it may show or hide at any moment (the store and the menu hide it
    // while they are open).
    void Update() override;
};
