#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/tween/Tween.h"

class ItemBall;

// The trigger area along the floor. After a refresh it kicks every ball inside sideways on
// each physics step for `duration` seconds, so the bottom of the pile rolls and climbs.
class DownColliderControl : public engine::ComponentOf<DownColliderControl>, public engine::ITriggerHandler {
public:
    float duration = 6;
    engine::Tween pTween;
    std::vector<engine::Handle<ItemBall>> balls;

    DownColliderControl() = default;
    // A copy has the settings only.
    DownColliderControl(const DownColliderControl& other);

    void ContinueForce();
    void RemoveLetterBall(ItemBall* ball);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void _addForce(ItemBall* ball) const;
};
