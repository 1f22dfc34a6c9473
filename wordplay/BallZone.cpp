/*
 * Turns trigger contacts into calls on balls: entering ones go to the subclass, while exits and
 * the "RemoveLetterBall" event share one removal.
 */
#include "wordplay/BallZone.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "foundation/DispatcherMgr.h"
#include "wordplay/ItemBall.h"

namespace {

ItemBall* BallOf(engine::Collider2D* collider) {
    return collider ? collider->GetNode()->GetComponent<ItemBall>() : nullptr;
}

}  // namespace

void BallZone::Awake() {
    DispatcherMgr::On("RemoveLetterBall", this, &BallZone::RemoveLetterBall);
}

void BallZone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (ItemBall* ball = BallOf(other)) OnBallEnter(ball);
}

void BallZone::OnTriggerExit2D(engine::Collider2D* other) {
    if (ItemBall* ball = BallOf(other)) RemoveLetterBall(ball);
}

void BallZone::RemoveLetterBall(ItemBall* ball) {
    // Also sweeps out empty handles; removing an unlisted ball changes nothing, so event and exit
    // may both come.
    std::erase_if(balls, [ball](const engine::Handle<ItemBall>& h) { return h.Get() == ball || !h; });
}
