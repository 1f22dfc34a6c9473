#pragma once

#include "engine/tween/Tween.h"
#include "wordplay/BallZone.h"

// The trigger area along the floor. After a refresh it kicks every ball inside sideways on
// each physics step for `duration` seconds, so the bottom of the pile rolls and climbs.
class DownColliderControl : public engine::ComponentOf<DownColliderControl, BallZone> {
public:
    float duration = 6;
    engine::Tween pTween;

    DownColliderControl() = default;
    // A copy has the settings only.
    DownColliderControl(const DownColliderControl& other);

    void ContinueForce();

protected:
    void Awake() override;
    void OnDestroy() override;
    // Marks the ball as lying at the bottom.
    void OnBallEnter(ItemBall* ball) override;

private:
    void _addForce(ItemBall* ball) const;
};
