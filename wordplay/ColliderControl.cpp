/*
 * Overwrites the vertical velocity of each ball that enters, optionally stamps its nStatus, and
 * ignores colliders whose node has no ItemBall.
 */
#include "wordplay/ColliderControl.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "wordplay/ItemBall.h"

void ColliderControl::OnTriggerEnter2D(engine::Collider2D* other) {
    ItemBall* ball = other ? other->GetNode()->GetComponent<ItemBall>() : nullptr;
    if (!ball) return;
    if (state != kKeepStatus) ball->nStatus = state;
    // The speed is set, not added: a ball rising at 5 leaves at -8.
    if (engine::Rigidbody2D* body = ball->Rigid.Get()) body->SetVelocity({body->Velocity().x, -kDownSpeed});
}
