#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/tween/Tween.h"

class ItemBall;

// A trigger area of the field that pushes balls for a while after each refresh: the balls
// lying in it at the refresh are pushed once, and for `EndTime` seconds every ball entering
// is pushed as it enters.
class WindForce : public engine::ComponentOf<WindForce>, public engine::ITriggerHandler {
public:
    static constexpr float kRestingForce = 1.5f;

    // Force added on every physics step of a push.
    engine::Vec2 vSpeed{};
    float ForceTime = 0;
    float EndTime = 0;
    float force = kRestingForce;
    engine::Tween pTween;
    bool isStart = false;
    // Balls inside that have not been pushed yet.
    std::vector<engine::Handle<ItemBall>> balls;

    WindForce() = default;
    // A copy has the settings only.
    WindForce(const WindForce& other);

    void IncreaseForce();
    void RemoveLetterBall(ItemBall* ball);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void _addForce(ItemBall* ball) const;
};
