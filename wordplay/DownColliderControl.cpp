#include "wordplay/DownColliderControl.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"
#include "wordplay/ItemBall.h"

namespace {

constexpr engine::Vec2 kKick{0.5f, 0};

ItemBall* BallOf(engine::Collider2D* collider) {
    return collider ? collider->GetNode()->GetComponent<ItemBall>() : nullptr;
}

}  // namespace

DownColliderControl::DownColliderControl(const DownColliderControl& other)
    : ComponentOf(other), duration(other.duration) {}

void DownColliderControl::Awake() {
    DispatcherMgr::On("ContinueForce", this, &DownColliderControl::ContinueForce);
    DispatcherMgr::On("RemoveLetterBall", this, &DownColliderControl::RemoveLetterBall);
}

void DownColliderControl::OnDestroy() {
    pTween.Kill();
}

void DownColliderControl::OnTriggerEnter2D(engine::Collider2D* other) {
    ItemBall* ball = BallOf(other);
    if (!ball) return;
    ball->nStatus = 1;
    balls.emplace_back(ball);
}

void DownColliderControl::OnTriggerExit2D(engine::Collider2D* other) {
    if (ItemBall* ball = BallOf(other)) RemoveLetterBall(ball);
}

void DownColliderControl::RemoveLetterBall(ItemBall* ball) {
    std::erase_if(balls, [ball](const engine::Handle<ItemBall>& h) { return h.Get() == ball || !h; });
}

void DownColliderControl::_addForce(ItemBall* ball) const {
    ball->SetImpulseForce(kKick);
}

void DownColliderControl::ContinueForce() {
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
