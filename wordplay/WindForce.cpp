#include "wordplay/WindForce.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"
#include "wordplay/ItemBall.h"

namespace {

ItemBall* BallOf(engine::Collider2D* collider) {
    return collider ? collider->GetNode()->GetComponent<ItemBall>() : nullptr;
}

}  // namespace

WindForce::WindForce(const WindForce& other)
    : ComponentOf(other), vSpeed(other.vSpeed), ForceTime(other.ForceTime), EndTime(other.EndTime) {}

void WindForce::Awake() {
    DispatcherMgr::On("ContinueForce", this, &WindForce::IncreaseForce);
    DispatcherMgr::On("RemoveLetterBall", this, &WindForce::RemoveLetterBall);
}

void WindForce::OnDestroy() {
    pTween.Kill();
}

void WindForce::OnTriggerEnter2D(engine::Collider2D* other) {
    ItemBall* ball = BallOf(other);
    if (!ball) return;
    balls.emplace_back(ball);
    if (isStart) _addForce(ball);
}

void WindForce::OnTriggerExit2D(engine::Collider2D* other) {
    if (ItemBall* ball = BallOf(other)) RemoveLetterBall(ball);
}

void WindForce::RemoveLetterBall(ItemBall* ball) {
    std::erase_if(balls, [ball](const engine::Handle<ItemBall>& h) { return h.Get() == ball || !h; });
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
