#pragma once

#include <string>

#include "config/LetterData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One letter ball of the board. Its button takes the taps (the board binds the handler); the
// board reads the ball's letter from its text. The ball is a physics body: the field's zones
// push it through SetContinueForce and SetImpulseForce.
class Gravity;

class ItemBall : public engine::ComponentOf<ItemBall> {
public:
    engine::Handle<engine::Text> textLetter;
    // Shown while the ball is selected.
    engine::Handle<engine::Node> tfSelect;
    engine::Handle<engine::CircleCollider2D> colliderCircle;
    // Shown once a ball hint has pointed at this ball; stays until the ball goes.
    engine::Handle<engine::Node> tfHint;
    // The record a paid ball hint bound this ball to; none until then.
    const LetterData* pLetter = nullptr;
    // The record the latest hint search matched to this ball (bound only once paid for).
    const LetterData* pLetterTmp = nullptr;
    // The ball's body, looked up when the ball is created.
    engine::Handle<engine::Rigidbody2D> Rigid;
    // The ball's own pull, on the same node.
    engine::Handle<Gravity> pGravity;
    // Zone marker written by the field's trigger areas.
    int nStatus = 0;
    // The running continuous push, and its force.
    engine::Tween pTween;
    engine::Vec2 vector2{};

    ItemBall() = default;
    ItemBall(const ItemBall& other);

    // A fresh ball of diameter `size` showing `letter`, not bound to any hint.
    void Init(const std::string& letter, int size);
    const std::string& Letter() const;
    engine::Button* GetButton() const;
    // The selected look and a slight grow (0.3 s); the plain look and scale 1 otherwise.
    void SetSelect(bool b_sure);
    bool IsHinted() const;

    // Read by nothing in the game; kept for inspecting a stirred pile.
    bool status_up() const;
    bool status_down() const { return status_up() && nStatus == 1; }
    bool status_left() const { return status_down(); }
    bool status_right() const { return status_down(); }

    // A push of `vSpeed` on every physics step for `time` seconds; half-way through the ball's
    // own pull takes over. With b_stop the ball is stopped first.
    void SetContinueForce(float time, engine::Vec2 vSpeed, bool b_stop);
    // An instant kick applied at the world origin, so a ball away from it also spins.
    void SetImpulseForce(engine::Vec2 vSpeed);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    // The running continuous push acts here, before each physics step.
    void FixedUpdate() override;
    // The ball rolls; its letter stays upright so the pile reads at a glance.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Half-way through a continuous push the ball's own pull takes over.
    void StartPull();

    static constexpr float kPullSeconds = 5;

    engine::Tween scaleTween_;
};
