#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

// A marker that bobs up and down for as long as it lives.
class Arrow : public engine::ComponentOf<Arrow> {
public:
    static constexpr float kLift = 20;
    static constexpr float kHalfPeriod = 0.4f;

    engine::Sequence seq;

protected:
    void Awake() override;
    void OnDestroy() override;
};
