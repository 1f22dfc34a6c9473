#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ITriggerHandler.h"

class ItemBall;

// A trigger area of the field that keeps the balls inside it. A ball leaves the list when it
// leaves the area or is taken by a found word ("RemoveLetterBall"), so a zone never touches a
// ball that is gone. Subclasses decide what an entering ball does.
class BallZone : public engine::Component, public engine::ITriggerHandler {
public:
    std::vector<engine::Handle<ItemBall>> balls;

    void RemoveLetterBall(ItemBall* ball);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    BallZone() = default;
    // A copy has no balls: they are the original's.
    BallZone(const BallZone& other) : engine::Component(other) {}

    void Awake() override;
    // Called for a ball entering; the zone appends it to `balls` or not.
    virtual void OnBallEnter(ItemBall* ball) = 0;
};
