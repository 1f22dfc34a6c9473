#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/CallbackList.h"
#include "engine/input/PointerEventData.h"

// Turns raw pointer events on its node into touch gestures: a down, a click (press and
// release of the last pointer with no drag between), a one-finger move, and a two-finger or
// mouse-wheel scale. Listeners are bound where the node is built.
class MouseTouchListening : public engine::ComponentOf<MouseTouchListening> {
public:
    using FunTouch = engine::CallbackList<engine::Vec3>;
    using FunScale = engine::CallbackList<engine::Vec3, float>;

    static constexpr float kWheelScale = -500;

    // Pointers currently down and their last known positions.
    std::map<int, engine::Vec2> dictTouchs;
    bool bMove = false;
    FunTouch FunTouchOptDown;
    FunTouch FunTouchOptClick;
    // The movement since the previous drag event.
    FunTouch FunTouchOptMove;
    // The centre and the amount: positive when the fingers close.
    FunScale FunTouchOptScale;

    void OnPointerDown(engine::PointerEventData& e);
    void OnPointerUp(engine::PointerEventData& e);
    void OnDrag(engine::PointerEventData& e);
    void OnCancel(engine::PointerEventData& e);

protected:
    void Awake() override;
    void Update() override;
};
