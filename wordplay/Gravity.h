#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

// A ball's own pull after a wind push: for a few seconds a leftward force whose strength
// falls with the distance to the field's pull point. It may only run inside the 2-second
// window that each refresh ("ContinueForce") opens, so a stirred ball drifts left once and
// then settles. Positions and distances are in physics world units.
class Gravity : public engine::ComponentOf<Gravity> {
public:
    // The point the pull is measured to (a node of the field, outside the ball).
    engine::Handle<engine::Node> Body;
    engine::Handle<engine::Rigidbody2D> Rigid;
    engine::Vec3 Pos0{};
    engine::Vec3 Pos1{};
    engine::Vec3 Vec1{};
    float F1 = 0;
    float Dis1 = 0;
    float G = 4;
    float Mass = 1;
    float ForceDis = 100;
    engine::Tween pTween;
    engine::Tween tween;
    bool isStart = false;
    bool isEnable = true;
    bool bEnable = false;

    Gravity() = default;
    // A copy has the settings, not the running pull or window.
    Gravity(const Gravity& other);

    // A refresh: the window opens now and closes 2 s later.
    void Open();
    // Starts a pull of `forceTime` seconds when the window is open; `endTime` is unused.
    void Enable(float forceTime, float endTime);
    // One physics step of the pull.
    void UpdateForce();
    void Disable();

    static constexpr float kWindowSeconds = 2;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
