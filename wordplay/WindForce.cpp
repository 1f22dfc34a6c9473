/*
 * Turns the "ContinueForce" event into a timed push: balls recorded on entry are pushed at once,
 * and a flag then has later arrivals pushed on entry until a delay tween clears it.
 */
#include "wordplay/WindForce.h"

#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"
#include "wordplay/ItemBall.h"

WindForce::WindForce(const WindForce& other)
    : ComponentOf(other), vSpeed(other.vSpeed), ForceTime(other.ForceTime), EndTime(other.EndTime) {}

void WindForce::Awake() {
    BallZone::Awake();
    DispatcherMgr::On("ContinueForce", this, &WindForce::IncreaseForce);
}

void WindForce::OnDestroy() {
    pTween.Kill();
}

void WindForce::OnBallEnter(ItemBall* ball) {
    balls.emplace_back(ball);
    if (isStart) _addForce(ball);
}

void WindForce::_addForce(ItemBall* ball) const {
    ball->SetContinueForce(ForceTime, vSpeed, false);
}

void WindForce::IncreaseForce() {
    isStart = true;
    for (const engine::Handle<ItemBall>& handle : balls)
        if (ItemBall* ball = handle.Get()) _addForce(ball);
    // Pushed once: a later refresh pushes these only after they have left and come back.
    balls.clear();
    // Without this, the delay from an earlier refresh would end the new window early: with EndTime
    // 3, refreshes at 0 and 2 seconds keep it open until 5, not 3.
    pTween.Kill();
    engine::Handle<WindForce> self(this);
    pTween = engine::Tweens::Delay(EndTime)
                 .OnComplete([self] {
                     if (WindForce* zone = self.Get()) {
                         zone->isStart = false;
                         zone->force = kRestingForce;
                     }
                 })
                 .SetTarget(this);
}
