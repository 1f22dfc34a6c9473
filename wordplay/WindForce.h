#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "wordplay/BallZone.h"

// A trigger area of the field that pushes balls for a while after each refresh: the balls
// lying in it at the refresh are pushed once, and for `EndTime` seconds every ball entering
// is pushed as it enters. `balls` holds those inside that have not been pushed yet.
class WindForce : public engine::ComponentOf<WindForce, BallZone> {
public:
    static constexpr float kRestingForce = 1.5f;

    // Force added on every physics step of a push.
    engine::Vec2 vSpeed{};
    float ForceTime = 0;
    float EndTime = 0;
    float force = kRestingForce;
    engine::Tween pTween;
    bool isStart = false;

    WindForce() = default;
    // A copy has the settings only.
    WindForce(const WindForce& other);

    void IncreaseForce();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnBallEnter(ItemBall* ball) override;

private:
    void _addForce(ItemBall* ball) const;
};
