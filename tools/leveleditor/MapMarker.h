#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

// One marker of a map draft the author drags with the pointer: a level or chest spot of the
// trail, or a flower plot behind or in front of it. A press selects it; a drag moves it in its
// parent's units (a drag on a marker never scrolls the map under it).
class MapMarker : public engine::ComponentOf<MapMarker>,
                  public engine::IPointerDownHandler,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    enum class Kind { Trail, Back, Front };

    Kind kind = Kind::Trail;
    // Told when the author picks this marker up.
    std::function<void(MapMarker*)> onSelected;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    // From the pointer to the marker's centre, in the parent's units: the marker keeps where
    // it was taken hold of, and ends exactly where the pointer's whole movement puts it.
    engine::Vec2 grab_;
};
