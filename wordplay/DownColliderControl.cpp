/*
 * Stirs the bottom of the pile: balls are recorded as they enter, and each "ContinueForce" event
 * starts a timed tween that kicks the recorded ones on every fixed update. The list holds handles,
 * so a ball destroyed meanwhile is skipped.
 */
#include "wordplay/DownColliderControl.h"

#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"
#include "wordplay/ItemBall.h"

namespace {

constexpr engine::Vec2 kKick{0.5f, 0};

}  // namespace

DownColliderControl::DownColliderControl(const DownColliderControl& other)
    : ComponentOf(other), duration(other.duration) {}

void DownColliderControl::Awake() {
    BallZone::Awake();
    DispatcherMgr::On("ContinueForce", this, &DownColliderControl::ContinueForce);
}

void DownColliderControl::OnDestroy() {
    pTween.Kill();
}

void DownColliderControl::OnBallEnter(ItemBall* ball) {
    ball->nStatus = 1;
    balls.emplace_back(ball);
}

void DownColliderControl::_addForce(ItemBall* ball) const {
    ball->SetImpulseForce(kKick);
}

void DownColliderControl::ContinueForce() {
    // A refresh during a running kick replaces it: the time starts afresh, and balls are not
    // pushed twice in one step.
    pTween.Kill();
    engine::Handle<DownColliderControl> self(this);
    pTween = engine::Tweens::Delay(duration)
                 .SetUpdate(engine::UpdateMode::Fixed)
                 .OnUpdate([self] {
                     DownColliderControl* zone = self.Get();
                     if (!zone) return;
                     for (const engine::Handle<ItemBall>& handle : zone->balls)
                         if (ItemBall* ball = handle.Get()) zone->_addForce(ball);
                 })
                 .SetTarget(this);
}
